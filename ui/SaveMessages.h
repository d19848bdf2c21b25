#pragma once
// What a save that did not succeed tells the user, one text per way it can fail.

#include <string>

#include <wx/string.h>

#include "forms/SafeFile.h"

namespace tavolen::ui {

// The stop message for `result` of a save to `path`, translated; "" when it was saved.
wxString SaveFailureText(forms::SaveResult result, const std::string& path);

}  // namespace tavolen::ui

#pragma once
// What a save that did not succeed tells the user, one text per way it can fail.

#include <string>

#include <wx/window.h>

#include "forms/SafeFile.h"

namespace tavolen::ui {

// The stop box for `result` of a save to `path`, over `parent`; nothing when it was saved.
void ShowSaveFailure(wxWindow* parent, forms::SaveResult result, const std::string& path);

}  // namespace tavolen::ui

#pragma once
// The name a file is saved under.

#include <string>
#include <string_view>

namespace tavolen::forms {

// The path with "." and `extension` added when its file name has none (GTK's save dialog adds
// none to a typed name). A leading dot starts a hidden name, not an extension.
std::string WithExtension(const std::string& path, std::string_view extension);

}  // namespace tavolen::forms

#pragma once
// The name the WAVE file is saved under.

#include <string>

namespace tavolen::forms {

// The path with ".wav" added when its file name has no extension (GTK's save dialog adds none to
// a typed name). A leading dot starts a hidden name, not an extension.
std::string WithWaveExtension(const std::string& path);

}  // namespace tavolen::forms

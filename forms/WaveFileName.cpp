/*
 * Appends the default tone extension unless the last path component already holds a dot past its
 * first character.
 */
#include "forms/WaveFileName.h"

#include "res/Strings.h"

namespace tavolen::forms {

std::string WithWaveExtension(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    // Dots in folder names don't count: "/a.b/tone" still gets the extension.
    if (path.find('.', nameStart + 1) != std::string::npos)
        return path;
    return path + "." + res::text::kToneDefaultExtension;
}

}  // namespace tavolen::forms

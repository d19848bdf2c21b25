/*
 * Decides by the last path component alone whether a name still needs an extension.
 */
#include "forms/FileName.h"

namespace tavolen::forms {

std::string WithExtension(const std::string& path, std::string_view extension)
{
    const std::size_t slash = path.find_last_of('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    // Skips the name's first character, so "/a.b/.tone" gains an extension and "tone." does not.
    if (path.find('.', nameStart + 1) != std::string::npos)
        return path;
    return path + "." + std::string(extension);
}

}  // namespace tavolen::forms

#pragma once
// Writes a whole file so that a failure loses nothing. The bytes go to an unnamed file in the
// target's folder, which takes the target's name only once it is complete and on disk, so an
// existing file keeps its old content until the new one is whole, and neither a failed save nor a
// crash leaves anything behind. Where the folder cannot be written but the file can, the file is
// rewritten in place, and its old content is given up only once the new content is on disk.

#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace tavolen::forms {

enum class SaveResult {
    Saved,
    CannotCreate,  // nothing could be created there: read-only folder or file, no such folder, a link loop
    WriteFailed,   // created, but writing, syncing, checking or putting it in place failed
};

// Replaces the file at `path` (a file-system path of any length the system accepts) with `bytes`.
// A new file gets the permissions the umask leaves; a replaced one keeps its mode and owner.
// A symbolic link stays a link: the file it leads to gets the new content, and is created if the
// link dangles. A hard-linked file is replaced under this name only; its other names keep the old
// content. `beforeReplace`, when given, runs once the new content is written and synced, just
// before it takes the place of the old.
SaveResult SaveFileReplacing(const std::string& path, std::span<const std::uint8_t> bytes,
                             const std::function<void()>& beforeReplace = {});

}  // namespace tavolen::forms

#pragma once
// Writes a whole file so that a failure loses nothing. The bytes go to an unnamed file in the
// target's folder, which takes the target's name only once it is complete, on disk and read back,
// so an existing file keeps its old content until the new one is whole, and neither a failed save
// nor a crash leaves a mixed file. A file whose folder takes no new file is not saved at all: no
// rewrite in place could survive a crash halfway.

#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace tavolen::forms {

enum class SaveResult {
    Saved,
    CannotCreate,  // nothing could be created there: read-only folder or file, no such folder, a link loop,
                   // a link that is not followed
    FolderLocked,  // the file could be written, but its folder takes no new file to replace it with
    WriteFailed,   // created, but writing, syncing, checking or putting it in place failed
};

// Replaces the file at `path` (a file-system path of any length the system accepts) with `bytes`.
// A new file gets the permissions the umask leaves; a replaced one keeps its mode and owner.
// A symbolic link stays a link: the file it leads to gets the new content, and is created if the
// link dangles. A link is followed only where the system's protection against links planted in
// shared folders would follow it: in a sticky folder that anyone may write, only a link of the
// folder's owner or of the user. A hard-linked file is replaced under this name only; its other
// names keep the old content. `beforeReplace`, when given, runs once the new content is written
// and synced, just before it takes the place of the old.
SaveResult SaveFileReplacing(const std::string& path, std::span<const std::uint8_t> bytes,
                             const std::function<void()>& beforeReplace = {});

// The folder a save to `path` writes into, after the links a save follows: what a message about
// the folder names.
std::string SaveFolder(const std::string& path);

}  // namespace tavolen::forms

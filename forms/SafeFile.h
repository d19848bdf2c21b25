#pragma once
// Writes a whole file so that a failure loses nothing: the bytes go to a temporary file in the
// target's folder, which replaces the target only once it is complete and on disk. An existing
// file therefore keeps its old content until the new one is whole, and a failed save leaves no
// partial file behind.

#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace tavolen::ui {

enum class SaveResult {
    Saved,
    CannotCreate,  // nothing could be created there: read-only folder or file, no such folder
    WriteFailed,   // created, but writing, syncing, closing or the final rename failed
};

// Replaces the file at `path` (a file-system path of any length the system accepts) with `bytes`.
// A new file gets the permissions the umask leaves; a replaced one keeps its mode. A symbolic
// link stays a link and its target gets the new content. `beforeReplace`, when given, runs with
// the temporary file's path after it has been written and synced and before it replaces the target.
SaveResult SaveFileReplacing(const std::string& path, std::span<const std::uint8_t> bytes,
                             const std::function<void(const std::string& tempPath)>& beforeReplace = {});

}  // namespace tavolen::ui

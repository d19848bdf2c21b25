#include "forms/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <random>

namespace tavolen::ui {
namespace {

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A link is followed, so saving onto it changes the file it points to and the link survives.
std::string ResolveLink(const std::string& path)
{
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        return path;
    const std::unique_ptr<char, decltype(&std::free)> real(realpath(path.c_str(), nullptr), &std::free);
    return real ? std::string(real.get()) : path;
}

// A short fixed-length name, so a target name near the length limit still leaves room for it.
// O_EXCL with mode 0666 lets the kernel apply the umask and the folder's default ACL, as for any
// newly created file.
int CreateTemporary(const std::string& folder, std::string& tempPath)
{
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device seed;
    std::mt19937 random(seed());
    std::uniform_int_distribution<int> pick(0, sizeof kLetters - 2);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = ".tavolen-";
        for (int i = 0; i < 8; ++i)
            name += kLetters[pick(random)];
        tempPath = (folder == "/" ? "/" : folder + "/") + name;
        const int fd = open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

bool WriteAll(int fd, std::span<const std::uint8_t> bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

SaveResult SaveFileReplacing(const std::string& path, std::span<const std::uint8_t> bytes,
                             const std::function<void(const std::string&)>& beforeReplace)
{
    const std::string target = ResolveLink(path);

    struct stat old {};
    const bool replacing = stat(target.c_str(), &old) == 0;
    // Only a plain file is replaced, and a read-only one stays as it is, as it would for a program
    // that opened it for writing; root passes the check, as it would pass open().
    if (replacing && (!S_ISREG(old.st_mode) || access(target.c_str(), W_OK) != 0))
        return SaveResult::CannotCreate;

    std::string tempPath;
    int fd = CreateTemporary(FolderOf(target), tempPath);
    if (fd < 0)
        return SaveResult::CannotCreate;

    if (replacing) {
        // Best effort: some file systems have no owners or modes, and that must not stop a save.
        // The owner first, because changing it may clear set-id bits that the mode then restores.
        if (old.st_uid != geteuid() || old.st_gid != getegid())
            (void)!fchown(fd, old.st_uid, old.st_gid);
        (void)!fchmod(fd, old.st_mode & 07777);
    }

    bool ok = WriteAll(fd, bytes) && fsync(fd) == 0;
    // close() can report a deferred write error (NFS, quota); it is not retried on EINTR because
    // Linux releases the descriptor either way.
    ok = (close(fd) == 0) && ok;
    fd = -1;
    if (ok && beforeReplace)
        beforeReplace(tempPath);
    if (ok)
        ok = rename(tempPath.c_str(), target.c_str()) == 0;
    if (!ok) {
        unlink(tempPath.c_str());
        return SaveResult::WriteFailed;
    }

    // Make the rename itself durable. Some file systems cannot sync a folder; the file's content
    // is already on disk by then, so this is not treated as a failure.
    const int folder = open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        (void)!fsync(folder);
        close(folder);
    }
    return SaveResult::Saved;
}

}  // namespace tavolen::ui

#include "forms/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <optional>
#include <random>
#include <utility>
#include <vector>

namespace tavolen::forms {
namespace {

using Bytes = std::span<const std::uint8_t>;

// As many links as the kernel itself follows in one path before it gives up with ELOOP.
constexpr int kMaxLinks = 40;

// An in-place rewrite keeps the old content in memory until the new one is checked; an old file
// larger than this cannot be rewritten that way.
constexpr off_t kMaxKeptCopy = off_t{64} << 20;

class Descriptor {
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    void Reset(int fd)
    {
        if (m_fd >= 0)
            close(m_fd);
        m_fd = fd;
    }
    int get() const { return m_fd; }
    explicit operator bool() const { return m_fd >= 0; }
    // close() can report a deferred write error (NFS, quota); it is not retried on EINTR because
    // Linux releases the descriptor either way.
    bool Close() { return close(std::exchange(m_fd, -1)) == 0; }

private:
    int m_fd;
};

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string Join(const std::string& folder, const std::string& name)
{
    return folder == "/" ? "/" + name : folder + "/" + name;
}

std::optional<std::string> ReadLink(const std::string& path)
{
    std::string target(256, '\0');
    for (;;) {
        const ssize_t length = readlink(path.c_str(), target.data(), target.size());
        if (length < 0)
            return std::nullopt;
        if (static_cast<std::size_t>(length) < target.size()) {
            target.resize(static_cast<std::size_t>(length));
            return target;
        }
        target.resize(target.size() * 2);
    }
}

// Follows the chain of symbolic links at `path`, once, to the name that holds the content or will
// hold it if the last link dangles; everything after works on that one name and its folder, so the
// new file is made where the rename is atomic. Nothing for a chain that never ends.
std::optional<std::string> FollowLinks(std::string path)
{
    for (int hop = 0; hop <= kMaxLinks; ++hop) {
        struct stat st {};
        if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return path;
        const std::optional<std::string> to = ReadLink(path);
        if (!to || to->empty())
            return path;
        path = to->front() == '/' ? *to : Join(FolderOf(path), *to);
    }
    return std::nullopt;
}

// A short fixed-length name, so a target name near the length limit still leaves room for it.
std::string HiddenName(const std::string& folder)
{
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device seed;
    std::mt19937 random(seed());
    std::uniform_int_distribution<int> pick(0, sizeof kLetters - 2);
    std::string name = ".tavolen-";
    for (int i = 0; i < 8; ++i)
        name += kLetters[pick(random)];
    return Join(folder, name);
}

bool WriteAllAt(int fd, Bytes bytes, off_t offset)
{
    while (!bytes.empty()) {
        const ssize_t written = pwrite(fd, bytes.data(), bytes.size(), offset);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes = bytes.subspan(static_cast<std::size_t>(written));
        offset += written;
    }
    return true;
}

bool ReadAllAt(int fd, std::span<std::uint8_t> into, off_t offset)
{
    while (!into.empty()) {
        const ssize_t got = pread(fd, into.data(), into.size(), offset);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        into = into.subspan(static_cast<std::size_t>(got));
        offset += got;
    }
    return true;
}

// Reads the synced bytes back, from the disk rather than the page cache where the file system lets
// clean pages go, and compares them with what was meant to be written.
bool ReadsBack(int fd, Bytes expected, off_t offset)
{
    (void)posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    std::array<std::uint8_t, 64 * 1024> chunk{};
    while (!expected.empty()) {
        const std::size_t n = std::min(chunk.size(), expected.size());
        if (!ReadAllAt(fd, {chunk.data(), n}, offset) || !std::equal(chunk.begin(), chunk.begin() + n, expected.begin()))
            return false;
        expected = expected.subspan(n);
        offset += static_cast<off_t>(n);
    }
    return true;
}

bool SizeIs(int fd, off_t size)
{
    struct stat st {};
    return fstat(fd, &st) == 0 && st.st_size == size;
}

// Gives a file open as `fd` the name `name`; fails with EEXIST rather than replace a name.
bool LinkOpenFile(int fd, const std::string& name)
{
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return true;
    if (errno != ENOENT)
        return false;
    // No /proc: linking by descriptor itself needs CAP_DAC_READ_SEARCH, so it is only the fallback.
    return linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0;
}

// The new content before it has the target's name. Where the file system offers unnamed files it
// has no name at all, so a crash at any point leaves nothing behind; elsewhere it is a hidden file
// beside the target, which a failed save removes.
class PendingFile {
public:
    explicit PendingFile(std::string folder) : m_folder(std::move(folder))
    {
        // Mode 0666 lets the kernel apply the umask and the folder's default ACL, as for any new file.
        m_fd.Reset(open(m_folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
        // EISDIR: a kernel older than unnamed files; EOPNOTSUPP: a file system without them.
        if (m_fd || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL))
            return;
        for (int attempt = 0; attempt < 100; ++attempt) {
            m_name = HiddenName(m_folder);
            m_fd.Reset(open(m_name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
            if (m_fd || errno != EEXIST)
                break;
        }
        if (!m_fd)
            m_name.clear();
    }
    ~PendingFile()
    {
        if (!m_name.empty())
            unlink(m_name.c_str());
    }
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    explicit operator bool() const { return static_cast<bool>(m_fd); }
    int fd() const { return m_fd.get(); }

    // Gives the file the name `target`, replacing the file there when `replace` is set.
    bool Commit(const std::string& target, bool replace)
    {
        if (m_name.empty()) {
            // An unnamed file stays open until it has a name. Its fate was settled by fsync, so
            // closing it afterwards can report nothing new.
            if (!replace)
                return LinkOpenFile(fd(), target);
            // linkat() never replaces a name, so the file gets a hidden one for the moment before
            // the rename swaps it in; only a crash in that moment could leave it behind.
            if (!LinkUnderHiddenName())
                return false;
        } else if (!m_fd.Close()) {
            return false;
        }
        if (rename(m_name.c_str(), target.c_str()) != 0)
            return false;
        m_name.clear();
        return true;
    }

private:
    bool LinkUnderHiddenName()
    {
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::string name = HiddenName(m_folder);
            if (LinkOpenFile(fd(), name)) {
                m_name = std::move(name);
                return true;
            }
            if (errno != EEXIST)
                return false;
        }
        return false;
    }

    std::string m_folder;
    Descriptor m_fd;
    std::string m_name;  // the file's hidden name while it has one
};

void CopyOwnerAndMode(int fd, const struct stat& old)
{
    // Best effort: some file systems have no owners or modes, and that must not stop a save.
    // The owner first, because changing it may clear set-id bits that the mode then restores.
    if (old.st_uid != geteuid() || old.st_gid != getegid())
        (void)!fchown(fd, old.st_uid, old.st_gid);
    (void)!fchmod(fd, old.st_mode & 07777);
}

// Makes a rename or link in `folder` durable. Some file systems cannot sync a folder; the file's
// content is already on disk by then, so this is not treated as a failure.
void SyncFolder(const std::string& folder)
{
    const Descriptor fd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd)
        (void)!fsync(fd.get());
}

void TruncateBack(int fd, off_t size)
{
    (void)!ftruncate(fd, size);
    (void)!fsync(fd);
}

enum class InPlace { Saved, Failed, Unsupported };

// The new content goes after the old, from the next block on, and only once it is on disk and read
// back are the old blocks dropped from the front, in one step of the file system (ext4, XFS). A
// crash before that leaves the old content whole at the start of the file, where a reader of its
// header looks.
InPlace AppendThenDropOld(int fd, off_t oldSize, blksize_t block, Bytes bytes, const std::function<void()>& hook)
{
    if (oldSize == 0 || block <= 0 || bytes.empty())
        return InPlace::Unsupported;
    const off_t start = (oldSize + block - 1) / block * block;
    if (!WriteAllAt(fd, bytes, start) || fsync(fd) != 0 || !ReadsBack(fd, bytes, start)) {
        TruncateBack(fd, oldSize);
        return InPlace::Failed;
    }
    hook();
    if (fallocate(fd, FALLOC_FL_COLLAPSE_RANGE, 0, start) != 0) {
        const bool unsupported = errno == EOPNOTSUPP || errno == EINVAL;
        TruncateBack(fd, oldSize);
        return unsupported ? InPlace::Unsupported : InPlace::Failed;
    }
    const bool whole = fsync(fd) == 0 && SizeIs(fd, static_cast<off_t>(bytes.size())) && ReadsBack(fd, bytes, 0);
    return whole ? InPlace::Saved : InPlace::Failed;
}

// Where the front cannot be dropped, the old content is kept in memory. The room for the new one
// is reserved first, so a full disk stops the save before anything changes; if the write or its
// check fails, the old content is written back. Only a crash during the write can lose it.
InPlace OverwriteKeepingACopy(int fd, off_t oldSize, Bytes bytes, const std::function<void()>& hook)
{
    if (oldSize > kMaxKeptCopy)
        return InPlace::Unsupported;
    std::vector<std::uint8_t> old(static_cast<std::size_t>(oldSize));
    if (!ReadAllAt(fd, old, 0))
        return InPlace::Failed;
    const auto newSize = static_cast<off_t>(bytes.size());
    if (newSize > 0 && fallocate(fd, 0, 0, newSize) != 0 && errno != EOPNOTSUPP) {
        TruncateBack(fd, oldSize);
        return InPlace::Failed;
    }
    hook();
    if (WriteAllAt(fd, bytes, 0) && ftruncate(fd, newSize) == 0 && fsync(fd) == 0 && ReadsBack(fd, bytes, 0))
        return InPlace::Saved;
    (void)WriteAllAt(fd, old, 0);
    TruncateBack(fd, oldSize);
    return InPlace::Failed;
}

// The folder takes no new file but the file itself may be written: it is rewritten in place, and
// its old content is given up only once the new content is on disk and checked.
SaveResult RewriteInPlace(const std::string& target, Bytes bytes, const std::function<void()>& hook)
{
    const Descriptor fd(open(target.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC));
    struct stat st {};
    if (!fd || fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
        return SaveResult::CannotCreate;
    // The hook runs once, even when the first route gets as far as it and then gives way.
    bool hooked = false;
    const std::function<void()> once = [&] {
        if (hook && !std::exchange(hooked, true))
            hook();
    };
    InPlace done = AppendThenDropOld(fd.get(), st.st_size, st.st_blksize, bytes, once);
    if (done == InPlace::Unsupported)
        done = OverwriteKeepingACopy(fd.get(), st.st_size, bytes, once);
    switch (done) {
    case InPlace::Saved:
        return SaveResult::Saved;
    case InPlace::Unsupported:
        return SaveResult::CannotCreate;
    case InPlace::Failed:
        break;
    }
    return SaveResult::WriteFailed;
}

}  // namespace

SaveResult SaveFileReplacing(const std::string& path, Bytes bytes, const std::function<void()>& beforeReplace)
{
    const std::optional<std::string> target = FollowLinks(path);
    if (!target)
        return SaveResult::CannotCreate;

    struct stat old {};
    const bool replacing = stat(target->c_str(), &old) == 0;
    // Only a plain file is replaced, and a read-only one stays as it is, as it would for a program
    // that opened it for writing; root passes the check, as it would pass open().
    if (replacing && (!S_ISREG(old.st_mode) || faccessat(AT_FDCWD, target->c_str(), W_OK, AT_EACCESS) != 0))
        return SaveResult::CannotCreate;

    const std::string folder = FolderOf(*target);
    PendingFile pending(folder);
    if (!pending) {
        if (replacing && (errno == EACCES || errno == EPERM))
            return RewriteInPlace(*target, bytes, beforeReplace);
        return SaveResult::CannotCreate;
    }
    if (replacing)
        CopyOwnerAndMode(pending.fd(), old);
    if (!WriteAllAt(pending.fd(), bytes, 0) || fsync(pending.fd()) != 0)
        return SaveResult::WriteFailed;
    if (beforeReplace)
        beforeReplace();
    if (!pending.Commit(*target, replacing))
        return SaveResult::WriteFailed;
    SyncFolder(folder);
    return SaveResult::Saved;
}

}  // namespace tavolen::forms

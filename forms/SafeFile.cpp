#include "forms/SafeFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <deque>
#include <optional>
#include <random>
#include <utility>

namespace tavolen::forms {
namespace {

using Bytes = std::span<const std::uint8_t>;

// As many links as the kernel itself follows in one path before it gives up with ELOOP.
constexpr int kMaxLinks = 40;

// Hidden files of this program's making are named kHiddenPrefix and kHiddenLetters of these.
constexpr char kHiddenPrefix[] = ".tavolen-";
constexpr char kHiddenAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kHiddenLetters = 8;

class Descriptor {
public:
    explicit Descriptor(int fd = -1)
        : m_fd(fd)
    {}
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

std::deque<std::string> Components(const std::string& path)
{
    std::deque<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        if (slash > start)
            parts.emplace_back(path, start, slash - start);
        start = slash + 1;
    }
    return parts;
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

// The kernel's rule for links in shared folders (fs.protected_symlinks), applied whatever that
// setting is: in a sticky folder that anyone may write, a link is followed only when it belongs to
// the folder's owner or to the user following it. Anyone else could have planted it there to
// send the user's file somewhere the planter cannot write.
bool MayFollow(const struct stat& link, const std::string& folder)
{
    struct stat st {};
    if (stat(folder.c_str(), &st) != 0)
        return false;
    const bool shared = (st.st_mode & S_ISVTX) && (st.st_mode & S_IWOTH);
    return !shared || link.st_uid == st.st_uid || link.st_uid == geteuid();
}

struct Place {
    std::string folder;  // with no link in it
    std::string name;    // the file's name in it, which may not exist yet
};

// Walks `path` one name at a time, following each link that MayFollow allows, to the folder that
// holds the content or will hold it if the last link dangles; everything after works on that one
// folder, so the new file is made where the rename is atomic. Nothing for a link not followed, a
// chain that never ends, or a folder on the way that is missing.
std::optional<Place> Resolve(const std::string& path)
{
    if (path.empty())
        return std::nullopt;
    std::string folder = "/";
    if (path.front() != '/') {
        std::array<char, 4096> cwd{};
        if (!getcwd(cwd.data(), cwd.size()))
            return std::nullopt;
        folder = cwd.data();
    }
    std::deque<std::string> rest = Components(path);
    for (int hops = 0; !rest.empty();) {
        std::string name = std::move(rest.front());
        rest.pop_front();
        if (name == ".")
            continue;
        if (name == "..") {
            folder = FolderOf(folder);  // `folder` holds no link, so its parent is the real one
            continue;
        }
        const std::string here = Join(folder, name);
        struct stat st {};
        if (lstat(here.c_str(), &st) != 0) {
            if (errno == ENOENT && rest.empty())
                return Place{folder, name};
            return std::nullopt;
        }
        if (!S_ISLNK(st.st_mode)) {
            if (rest.empty())
                return Place{folder, name};
            folder = here;
            continue;
        }
        if (++hops > kMaxLinks || !MayFollow(st, folder))
            return std::nullopt;
        const std::optional<std::string> to = ReadLink(here);
        if (!to || to->empty())
            return std::nullopt;
        if (to->front() == '/')
            folder.assign(1, '/');
        std::deque<std::string> more = Components(*to);
        rest.insert(rest.begin(), more.begin(), more.end());
    }
    return std::nullopt;  // the path names a folder, not a file
}

// The resolved folder, opened so that a link put in its place since it was resolved is not
// followed. Read access where the folder grants it, for syncing and listing it; a folder that may
// only be searched is opened for use as a path alone.
int OpenFolder(const std::string& folder)
{
    for (const int access : {O_RDONLY, O_PATH}) {
        open_how how{};
        how.flags = static_cast<std::uint64_t>(access | O_DIRECTORY | O_CLOEXEC);
        how.resolve = RESOLVE_NO_SYMLINKS;
        int fd = static_cast<int>(syscall(SYS_openat2, AT_FDCWD, folder.c_str(), &how, sizeof how));
        if (fd < 0 && (errno == ENOSYS || errno == EPERM))  // an older kernel, or a filter that forbids it
            fd = open(folder.c_str(), access | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0 || errno != EACCES)
            return fd;
    }
    return -1;
}

bool IsHiddenName(const char* name)
{
    const std::string_view n(name);
    const std::string_view prefix(kHiddenPrefix);
    return n.size() == prefix.size() + kHiddenLetters && n.starts_with(prefix) &&
           n.find_first_not_of(kHiddenAlphabet, prefix.size()) == std::string_view::npos;
}

// A short fixed-length name, so a target name near the length limit still leaves room for it.
std::string HiddenName()
{
    std::random_device seed;
    std::mt19937 random(seed());
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kHiddenAlphabet - 2);
    std::string name = kHiddenPrefix;
    for (std::size_t i = 0; i < kHiddenLetters; ++i)
        name += kHiddenAlphabet[pick(random)];
    return name;
}

// Removes the hidden files that saves of this user left behind when they were killed: of this
// program's naming, plain files, and held by no running save. A running save holds its file locked
// from before it has a name until it has taken the target's, so a file that can be locked is one
// whose save is gone, however recent it is.
void RemoveLeftovers(int folder)
{
    const int listed = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listed < 0)
        return;
    DIR* dir = fdopendir(listed);
    if (!dir) {
        close(listed);
        return;
    }
    while (const dirent* entry = readdir(dir)) {
        if (!IsHiddenName(entry->d_name))
            continue;
        struct stat st {};
        if (fstatat(folder, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
            st.st_uid != geteuid())
            continue;
        const Descriptor held(openat(folder, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat opened {};
        // Still the same file under that name once it is locked; it stays locked while it goes.
        if (held && flock(held.get(), LOCK_EX | LOCK_NB) == 0 && fstat(held.get(), &opened) == 0 &&
            opened.st_ino == st.st_ino && opened.st_dev == st.st_dev)
            (void)unlinkat(folder, entry->d_name, 0);
    }
    closedir(dir);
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
bool ReadsBack(int fd, Bytes expected)
{
    struct stat st {};
    if (fstat(fd, &st) != 0 || st.st_size != static_cast<off_t>(expected.size()))
        return false;
    (void)posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    std::array<std::uint8_t, 64 * 1024> chunk{};
    off_t offset = 0;
    while (!expected.empty()) {
        const std::size_t n = std::min(chunk.size(), expected.size());
        if (!ReadAllAt(fd, {chunk.data(), n}, offset) ||
            !std::equal(chunk.begin(), chunk.begin() + n, expected.begin()))
            return false;
        expected = expected.subspan(n);
        offset += static_cast<off_t>(n);
    }
    return true;
}

// Gives a file open as `fd` the name `name` in `folder`; fails with EEXIST rather than replace a name.
bool LinkOpenFile(int fd, int folder, const std::string& name)
{
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (linkat(AT_FDCWD, self.c_str(), folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return true;
    if (errno != ENOENT)
        return false;
    // No /proc: linking by descriptor itself needs CAP_DAC_READ_SEARCH, so it is only the fallback.
    return linkat(fd, "", folder, name.c_str(), AT_EMPTY_PATH) == 0;
}

// The new content before it has the target's name. Where the file system offers unnamed files it
// has no name at all, so a crash at any point leaves nothing behind; elsewhere it is a hidden file
// beside the target, which a failed save removes and a killed one leaves to RemoveLeftovers. The
// file is locked while it is pending, so that no other save takes it for a leftover.
class PendingFile {
public:
    explicit PendingFile(int folder)
        : m_folder(folder)
    {
        // Mode 0666 lets the kernel apply the umask and the folder's default ACL, as for any new file.
        m_fd.Reset(openat(m_folder, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0666));
        if (m_fd) {
            (void)flock(m_fd.get(), LOCK_EX | LOCK_NB);  // nobody else can reach it yet
            return;
        }
        // EISDIR: a kernel older than unnamed files; EOPNOTSUPP: a file system without them.
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            return;
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::string name = HiddenName();
            m_fd.Reset(openat(m_folder, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
            if (!m_fd) {
                if (errno != EEXIST)
                    return;
                continue;
            }
            // Another save may have taken the new file for a leftover before it was locked.
            struct stat st {};
            if (flock(m_fd.get(), LOCK_EX | LOCK_NB) == 0 && fstat(m_fd.get(), &st) == 0 && st.st_nlink > 0) {
                m_name = std::move(name);
                return;
            }
            m_fd.Reset(-1);
        }
    }
    ~PendingFile()
    {
        if (!m_name.empty())
            unlinkat(m_folder, m_name.c_str(), 0);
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
                return LinkOpenFile(fd(), m_folder, target);
            // linkat() never replaces a name, so the file gets a hidden one for the moment before
            // the rename swaps it in; only a crash in that moment could leave it behind.
            if (!LinkUnderHiddenName())
                return false;
        }
        // Still open, and so still locked, while it is renamed. Its content was synced and read
        // back, so closing it afterwards can report nothing new.
        if (renameat(m_folder, m_name.c_str(), m_folder, target.c_str()) != 0)
            return false;
        m_name.clear();
        return true;
    }

private:
    bool LinkUnderHiddenName()
    {
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::string name = HiddenName();
            if (LinkOpenFile(fd(), m_folder, name)) {
                m_name = std::move(name);
                return true;
            }
            if (errno != EEXIST)
                return false;
        }
        return false;
    }

    int m_folder;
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

}  // namespace

SaveResult SaveFileReplacing(const std::string& path, Bytes bytes, const std::function<void()>& beforeReplace)
{
    const std::optional<Place> place = Resolve(path);
    if (!place)
        return SaveResult::CannotCreate;
    const Descriptor folder(OpenFolder(place->folder));
    if (!folder)
        return SaveResult::CannotCreate;
    const std::string& name = place->name;

    struct stat old {};
    const bool replacing = fstatat(folder.get(), name.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0;
    // Only a plain file is replaced, and a read-only one stays as it is, as it would for a program
    // that opened it for writing; root passes the check, as it would pass open().
    if (replacing &&
        (!S_ISREG(old.st_mode) || faccessat(folder.get(), name.c_str(), W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) != 0))
        return SaveResult::CannotCreate;

    PendingFile pending(folder.get());
    if (!pending)
        return replacing && (errno == EACCES || errno == EPERM) ? SaveResult::FolderLocked : SaveResult::CannotCreate;
    RemoveLeftovers(folder.get());
    if (replacing)
        CopyOwnerAndMode(pending.fd(), old);
    if (!WriteAllAt(pending.fd(), bytes, 0) || fsync(pending.fd()) != 0 || !ReadsBack(pending.fd(), bytes))
        return SaveResult::WriteFailed;
    if (beforeReplace)
        beforeReplace();
    if (!pending.Commit(name, replacing))
        return SaveResult::WriteFailed;
    // Makes the new name durable. Some file systems cannot sync a folder; the content is on disk
    // by then, so that is not a failure.
    (void)!fsync(folder.get());
    return SaveResult::Saved;
}

std::string SaveFolder(const std::string& path)
{
    const std::optional<Place> place = Resolve(path);
    return place ? place->folder : FolderOf(path);
}

}  // namespace tavolen::forms

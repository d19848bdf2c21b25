// Preloaded into a program that saves a file, this stands between it and the C library's file
// calls from the moment the program arms it (tavolen_file_calls_arm, looked up by name):
//   TAVOLEN_FILE_CALLS_LOG=path        one line per call, in order ("fsync file", "renameat", ...)
//   TAVOLEN_FILE_CALLS_KILL_AT=n       the process is killed just before its n-th call
//   TAVOLEN_FILE_CALLS_NO_TMPFILE=1    unnamed files are refused, as by a file system without them
//   TAVOLEN_FILE_CALLS_SPOIL_WRITES=1  every write changes its first byte and reports success

#undef _FILE_OFFSET_BITS  // both the plain and the 64-bit names are defined here
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Stays false until tavolen_file_calls_arm has read all its settings. While it is false, Enter
// neither counts, kills nor logs, and the wrappers below only pass their arguments on to the C
// library.
bool g_armed = false;
// One count runs over all the kinds of calls together, so a kill number picks a position in the
// whole sequence, not the n-th call of one kind.
long g_calls = 0;
// Zero means no kill: the count is raised before it is compared, so the first call is already
// number 1.
long g_killAt = 0;
int g_log = -1;
bool g_noTmpfile = false;
bool g_spoil = false;

template <typename F>
F Next(const char* name)
{
    // RTLD_NEXT starts the search after this library, so a wrapper reaches the C library's
    // function of the same name instead of calling itself without end.
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

// Counts a call, kills the process before it when it is the chosen one, and logs it; false while
// the shim is not armed.
bool Enter(const char* name, int fd = -1)
{
    if (!g_armed)
        return false;
    // SIGKILL cannot be caught, so no cleanup runs. With a kill number of 3, calls 1 and 2 have
    // been made and logged, while call 3 is neither logged nor made.
    if (++g_calls == g_killAt)
        raise(SIGKILL);
    if (g_log >= 0) {
        std::string line = name;
        struct stat st {};
        // The type tells "fsync file" from "fsync folder". Without a descriptor, or when fstat
        // fails, the bare name is logged.
        if (fd >= 0 && fstat(fd, &st) == 0)
            line += S_ISDIR(st.st_mode) ? " folder" : " file";
        // Each line goes out unbuffered, so a later kill loses none of them. write itself has no
        // wrapper here, so logging adds nothing to the count.
        line += '\n';
        (void)!write(g_log, line.data(), line.size());
    }
    return true;
}

bool IsTmpfile(int flags)
{
    // O_TMPFILE contains the O_DIRECTORY bit, so the whole mask is compared; testing for any
    // common bit would also match a plain folder open.
    return (flags & O_TMPFILE) == O_TMPFILE;
}

mode_t ModeArgument(int flags, va_list args)
{
    // Callers pass a mode only with these flags; reading an argument that was not passed is
    // undefined.
    return (flags & O_CREAT) || IsTmpfile(flags) ? static_cast<mode_t>(va_arg(args, int)) : 0;
}

int OpenAt(const char* realName, int dirfd, const char* path, int flags, mode_t mode)
{
    // Enter stands first in the condition, so a refused open is still counted and logged, and
    // nothing is refused before arming.
    if (Enter(IsTmpfile(flags)    ? "open unnamed"
              : (flags & O_CREAT) ? "open create"
                                  : "open") &&
        g_noTmpfile && IsTmpfile(flags)) {
        errno = EOPNOTSUPP;
        return -1;
    }
    using Fn = int (*)(int, const char*, int, ...);
    return Next<Fn>(realName)(dirfd, path, flags, mode);
}

ssize_t PWrite(const char* realName, int fd, const void* buffer, size_t size, off64_t offset)
{
    using Fn = ssize_t (*)(int, const void*, size_t, off64_t);
    const Fn real = Next<Fn>(realName);
    // An empty write has no first byte to change and goes through as it is.
    if (Enter("pwrite", fd) && g_spoil && size > 0) {
        std::vector<unsigned char> spoilt(static_cast<const unsigned char*>(buffer),
                                          static_cast<const unsigned char*>(buffer) + size);
        // Flipping all bits always gives a different byte: 'n' (0x6e) becomes 0x91. The change is
        // made in a copy, because the caller's buffer is const and is what a read-back is compared
        // with.
        spoilt[0] ^= 0xff;
        return real(fd, spoilt.data(), size, offset);
    }
    return real(fd, buffer, size, offset);
}

}  // namespace

extern "C" {

void tavolen_file_calls_arm()
{
    if (const char* log = std::getenv("TAVOLEN_FILE_CALLS_LOG"))
        g_log = Next<int (*)(const char*, int, ...)>("open")(log, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (const char* at = std::getenv("TAVOLEN_FILE_CALLS_KILL_AT"))
        g_killAt = std::strtol(at, nullptr, 10);
    // Only the variable's presence counts for this and the next one: a value of 0 switches them on
    // too.
    g_noTmpfile = std::getenv("TAVOLEN_FILE_CALLS_NO_TMPFILE") != nullptr;
    g_spoil = std::getenv("TAVOLEN_FILE_CALLS_SPOIL_WRITES") != nullptr;
    g_armed = true;
}

int open(const char* path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = ModeArgument(flags, args);
    va_end(args);
    // AT_FDCWD makes openat resolve a relative path as open does, so all four open variants share
    // one route and the same log names.
    return OpenAt("openat", AT_FDCWD, path, flags, mode);
}

int open64(const char* path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = ModeArgument(flags, args);
    va_end(args);
    return OpenAt("openat64", AT_FDCWD, path, flags, mode);
}

int openat(int dirfd, const char* path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = ModeArgument(flags, args);
    va_end(args);
    return OpenAt("openat", dirfd, path, flags, mode);
}

int openat64(int dirfd, const char* path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = ModeArgument(flags, args);
    va_end(args);
    return OpenAt("openat64", dirfd, path, flags, mode);
}

ssize_t pwrite(int fd, const void* buffer, size_t size, off_t offset)
{
    return PWrite("pwrite", fd, buffer, size, offset);
}

ssize_t pwrite64(int fd, const void* buffer, size_t size, off64_t offset)
{
    return PWrite("pwrite64", fd, buffer, size, offset);
}

ssize_t pread(int fd, void* buffer, size_t size, off_t offset)
{
    // The result is not needed: this wrapper only counts, logs or kills, then forwards the call
    // unchanged.
    Enter("pread", fd);
    return Next<ssize_t (*)(int, void*, size_t, off_t)>("pread")(fd, buffer, size, offset);
}

ssize_t pread64(int fd, void* buffer, size_t size, off64_t offset)
{
    // Logged under the plain name, so the log reads the same whichever width the program was built
    // with.
    Enter("pread", fd);
    return Next<ssize_t (*)(int, void*, size_t, off64_t)>("pread64")(fd, buffer, size, offset);
}

int flock(int fd, int operation)
{
    Enter("flock", fd);
    return Next<int (*)(int, int)>("flock")(fd, operation);
}

int fchown(int fd, uid_t owner, gid_t group)
{
    Enter("fchown", fd);
    return Next<int (*)(int, uid_t, gid_t)>("fchown")(fd, owner, group);
}

int fchmod(int fd, mode_t mode)
{
    Enter("fchmod", fd);
    return Next<int (*)(int, mode_t)>("fchmod")(fd, mode);
}

int fsync(int fd)
{
    Enter("fsync", fd);
    return Next<int (*)(int)>("fsync")(fd);
}

int fdatasync(int fd)
{
    Enter("fdatasync", fd);
    return Next<int (*)(int)>("fdatasync")(fd);
}

int linkat(int fromDir, const char* from, int toDir, const char* to, int flags)
{
    Enter("linkat");
    return Next<int (*)(int, const char*, int, const char*, int)>("linkat")(fromDir, from, toDir, to, flags);
}

int renameat(int fromDir, const char* from, int toDir, const char* to)
{
    Enter("renameat");
    return Next<int (*)(int, const char*, int, const char*)>("renameat")(fromDir, from, toDir, to);
}

int rename(const char* from, const char* to)
{
    Enter("rename");
    return Next<int (*)(const char*, const char*)>("rename")(from, to);
}

int unlinkat(int dir, const char* path, int flags)
{
    Enter("unlinkat");
    return Next<int (*)(int, const char*, int)>("unlinkat")(dir, path, flags);
}

int unlink(const char* path)
{
    Enter("unlink");
    return Next<int (*)(const char*)>("unlink")(path);
}

int close(int fd)
{
    // Runs before the real close, while fstat can still tell what the descriptor refers to.
    Enter("close", fd);
    return Next<int (*)(int)>("close")(fd);
}

}  // extern "C"

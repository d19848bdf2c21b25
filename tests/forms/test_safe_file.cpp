// The safe write, headless: a new file, a replaced one that keeps its old content until the new one
// is whole, a folder that does not exist; the order of its calls to the disk, a save killed before
// each of them, a write the disk spoils, a read-only file, and links planted in a shared folder.

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "forms/SafeFile.h"
#include "tests/support/OrdinaryUser.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using tavolen::forms::SaveFileReplacing;
using tavolen::forms::SaveResult;
using tavolen::test::AsOrdinaryUser;
using tavolen::test::kNobody;

std::string Content(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void Write(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

std::vector<std::string> Listing(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::uint8_t> AsBytes(const std::string& s)
{
    return {s.begin(), s.end()};
}

class SafeFile : public testing::Test {
protected:
    // Open to all: some cases save as the ordinary user inside it.
    const tavolen::test::TempFolder temp{"tavolen-safe", fs::perms(0755)};
    const fs::path folder = temp.path();
    const std::vector<std::uint8_t> bytes{'n', 'e', 'w'};
};

TEST_F(SafeFile, ReplacesWholeAndKeepsTheOldContentUntilThen)
{
    const fs::path target = folder / "tone.wav";
    ASSERT_EQ(SaveFileReplacing(target.string(), bytes), SaveResult::Saved);
    EXPECT_EQ(Content(target), "new");

    Write(target, "old content");
    chmod(target.c_str(), 0640);
    std::string seenBeforeReplace;
    ASSERT_EQ(SaveFileReplacing(target.string(), bytes, [&] { seenBeforeReplace = Content(target); }),
              SaveResult::Saved);
    EXPECT_EQ(seenBeforeReplace, "old content");
    EXPECT_EQ(Content(target), "new");
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(Listing(folder), std::vector<std::string>{"tone.wav"});
}

TEST_F(SafeFile, AMissingFolderCannotBeCreated)
{
    EXPECT_EQ(SaveFileReplacing((folder / "no-such-folder" / "tone.wav").string(), bytes), SaveResult::CannotCreate);
    EXPECT_TRUE(fs::is_empty(folder));
}

// A file the user may not write stays as it is, even where the folder would take its replacement;
// a writable file in a folder that takes no new file is not rewritten in place either.
TEST_F(SafeFile, AReadOnlyFileOrALockedFolderKeepsTheOldFile)
{
    const fs::path open = folder / "open";
    const fs::path locked = folder / "locked";
    fs::create_directories(open);
    fs::create_directories(locked);
    Write(open / "tone.wav", "old");
    Write(locked / "tone.wav", "old");
    chmod((open / "tone.wav").c_str(), 0444);
    chmod((locked / "tone.wav").c_str(), 0644);
    if (geteuid() == 0) {
        for (const fs::path& path : {open, open / "tone.wav", locked / "tone.wav"})
            ASSERT_EQ(chown(path.c_str(), kNobody, kNobody), 0) << path << ": " << std::strerror(errno);
    }
    chmod(locked.c_str(), 0555);
    {
        AsOrdinaryUser user;
        EXPECT_EQ(SaveFileReplacing((open / "tone.wav").string(), bytes), SaveResult::CannotCreate);
        EXPECT_EQ(SaveFileReplacing((locked / "tone.wav").string(), bytes), SaveResult::FolderLocked);
    }
    chmod(locked.c_str(), 0755);
    for (const fs::path& dir : {open, locked}) {
        EXPECT_EQ(Content(dir / "tone.wav"), "old") << dir;
        EXPECT_EQ(Listing(dir), std::vector<std::string>{"tone.wav"}) << dir;
    }
    EXPECT_EQ(tavolen::forms::SaveFolder((locked / "tone.wav").string()), locked.string());
}

// ---- watched call by call, in a program of its own --------------------------------------------

struct Outcome {
    bool killed = false;
    int exitCode = -1;
};

// Saves `content` to `target` in tavolen_save_once with the file-call shim preloaded and set up
// by `settings` (NAME=value, see file_calls.cpp).
Outcome SaveWatched(const fs::path& target, const std::string& content, const fs::path& scratch,
                    const std::vector<std::string>& settings)
{
    const fs::path source = scratch / "content";
    Write(source, content);
    const pid_t child = fork();
    if (child == 0) {
        setenv("LD_PRELOAD", TAVOLEN_FILE_CALLS, 1);
        // A sanitizer's runtime wants to come first; the shim only stands in front of the C library.
        const char* asan = std::getenv("ASAN_OPTIONS");
        setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":verify_asan_link_order=0").c_str(), 1);
        for (const std::string& setting : settings)
            putenv(const_cast<char*>(setting.c_str()));
        execl(TAVOLEN_SAVE_ONCE, TAVOLEN_SAVE_ONCE, target.c_str(), source.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    fs::remove(source);
    if (WIFSIGNALED(status))
        return {true, -1};
    return {false, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

std::vector<std::string> Lines(const fs::path& path)
{
    std::vector<std::string> lines;
    std::istringstream in(Content(path));
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

struct Route {
    const char* name;
    bool unnamed;  // the file system offers unnamed files; otherwise a hidden named one is used
};
constexpr Route kRoutes[] = {{"unnamed file", true}, {"hidden named file", false}};

std::vector<std::string> RouteSettings(const Route& route, std::vector<std::string> more = {})
{
    if (!route.unnamed)
        more.emplace_back("TAVOLEN_FILE_CALLS_NO_TMPFILE=1");
    return more;
}

// The content is on disk before it takes a name, and the name is on disk before the save reports
// it saved: the file is synced before it is linked or renamed, the folder after.
TEST_F(SafeFile, SyncsTheFileBeforeNamingItAndTheFolderAfter)
{
    const fs::path scratch = folder / "scratch";
    fs::create_directories(scratch);
    const fs::path log = scratch / "calls";
    for (const Route& route : kRoutes) {
        for (const bool replacing : {false, true}) {
            SCOPED_TRACE(std::string(route.name) + (replacing ? ", replacing" : ", new"));
            const fs::path target = folder / "tone.wav";
            fs::remove(target);
            if (replacing)
                Write(target, "old");
            const Outcome outcome = SaveWatched(target, "new content", scratch,
                                                RouteSettings(route, {"TAVOLEN_FILE_CALLS_LOG=" + log.string()}));
            ASSERT_FALSE(outcome.killed);
            ASSERT_EQ(outcome.exitCode, 0);
            EXPECT_EQ(Content(target), "new content");

            std::vector<std::string> order;  // the calls that decide what a crash leaves
            for (const std::string& call : Lines(log)) {
                if ((call == "pwrite file" || call.starts_with("fsync") || call == "linkat" || call == "renameat") &&
                    (order.empty() || order.back() != call))
                    order.push_back(call);
            }
            std::vector<std::string> expected{"pwrite file", "fsync file"};
            if (route.unnamed)
                expected.emplace_back("linkat");
            if (replacing || !route.unnamed)
                expected.emplace_back("renameat");
            expected.emplace_back("fsync folder");
            EXPECT_EQ(order, expected);
        }
    }
}

// A disk that takes a write and keeps other bytes is caught by reading the file back before it
// replaces anything.
TEST_F(SafeFile, AWriteTheDiskSpoilsIsFoundBeforeItReplacesAnything)
{
    const fs::path scratch = folder / "scratch";
    fs::create_directories(scratch);
    const fs::path target = folder / "tone.wav";
    for (const Route& route : kRoutes) {
        SCOPED_TRACE(route.name);
        Write(target, "old");
        const Outcome outcome = SaveWatched(target, "new content", scratch,
                                            RouteSettings(route, {"TAVOLEN_FILE_CALLS_SPOIL_WRITES=1"}));
        ASSERT_FALSE(outcome.killed);
        EXPECT_EQ(outcome.exitCode, 10 + static_cast<int>(SaveResult::WriteFailed));
        EXPECT_EQ(Content(target), "old");
        EXPECT_EQ(Listing(folder), (std::vector<std::string>{"scratch", "tone.wav"}));
    }
}

// Killed before each of its calls to the disk in turn, a save leaves the target wholly old or
// wholly new (or absent, for a new file), and the next save leaves nothing beside it, though a
// kill between giving the file a hidden name and renaming it left one there.
TEST_F(SafeFile, KilledAtAnyCallTheTargetIsWholeAndTheNextSaveCleansUp)
{
    const fs::path scratch = folder / "scratch";
    const fs::path dir = folder / "target";
    fs::create_directories(scratch);
    const std::string oldContent(256 * 1024, 'o');
    std::string newContent(100 * 1024, 'n');
    newContent.front() = 'N';
    for (const Route& route : kRoutes) {
        for (const bool replacing : {false, true}) {
            SCOPED_TRACE(std::string(route.name) + (replacing ? ", replacing" : ", new"));
            int kills = 0;
            int leftovers = 0;
            for (int call = 1;; ++call) {
                ASSERT_LT(call, 200) << "the save never finished";
                fs::remove_all(dir);
                fs::create_directories(dir);
                const fs::path target = dir / "tone.wav";
                if (replacing)
                    Write(target, oldContent);
                const Outcome outcome = SaveWatched(target, newContent, scratch,
                                                    RouteSettings(route, {"TAVOLEN_FILE_CALLS_KILL_AT=" +
                                                                          std::to_string(call)}));
                if (!outcome.killed) {
                    EXPECT_EQ(outcome.exitCode, 0);
                    EXPECT_EQ(Content(target), newContent);
                    EXPECT_EQ(Listing(dir), std::vector<std::string>{"tone.wav"});
                    break;
                }
                ++kills;
                SCOPED_TRACE("killed before call " + std::to_string(call));
                if (fs::exists(target)) {
                    const std::string now = Content(target);
                    EXPECT_TRUE(now == newContent || (replacing && now == oldContent)) << now.size() << " bytes";
                } else {
                    EXPECT_FALSE(replacing);
                }
                if (Listing(dir).size() > (fs::exists(target) ? 1u : 0u))
                    ++leftovers;
                ASSERT_EQ(SaveFileReplacing(target.string(), AsBytes(newContent)), SaveResult::Saved);
                EXPECT_EQ(Listing(dir), std::vector<std::string>{"tone.wav"});
            }
            EXPECT_GT(kills, 3);
            if (replacing || !route.unnamed) {
                EXPECT_GT(leftovers, 0) << "no kill point left a hidden file for the next save to remove";
            }
        }
    }
}

// ---- links in a shared folder ------------------------------------------------------------------

// Whether the kernel would follow them or not (fs.protected_symlinks), links in a sticky folder
// that anyone may write are followed only when they belong to the folder's owner or to the user;
// anywhere else, any link is followed.
TEST_F(SafeFile, LinksPlantedInASharedFolderAreNotFollowed)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "planting links of other users needs root";
    std::string setting = Content("/proc/sys/fs/protected_symlinks");
    RecordProperty("protected_symlinks", setting.empty() ? "unknown" : setting.substr(0, 1));

    constexpr uid_t kStranger = 65533;  // neither the folder's owner (root) nor the user (nobody)
    const fs::path shared = folder / "shared";
    const fs::path open = folder / "open";
    const fs::path own = folder / "own";  // the user's private folder the links lead into
    for (const fs::path& dir : {shared, open, own})
        fs::create_directories(dir);
    chmod(folder.c_str(), 0755);
    chmod(shared.c_str(), 01777);
    chmod(open.c_str(), 0777);
    chmod(own.c_str(), 0700);
    ASSERT_EQ(chown(own.c_str(), kNobody, kNobody), 0);

    const struct {
        const char* name;
        fs::path link;
        fs::path to;       // where the link leads
        uid_t owner;       // of the link
        const char* save;  // the path saved, relative to the link
        bool followed;
    } cases[] = {
        {"a stranger's link to a file", shared / "a.wav", own / "a.wav", kStranger, "", false},
        {"a stranger's dangling link", shared / "b.wav", own / "b-new.wav", kStranger, "", false},
        {"a stranger's link to a folder", shared / "dir", own, kStranger, "/c.wav", false},
        {"the user's own link", shared / "d.wav", own / "d.wav", kNobody, "", true},
        {"the folder owner's link", shared / "e.wav", own / "e.wav", 0, "", true},
        {"a stranger's link in a folder that is not sticky", open / "f.wav", own / "f.wav", kStranger, "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const bool intoFolder = std::string(c.save).size() > 0;
        const fs::path file = intoFolder ? c.to / fs::path(c.save).filename() : c.to;
        if (c.to.filename() != "b-new.wav") {
            Write(file, "private");
            ASSERT_EQ(chown(file.c_str(), kNobody, kNobody), 0);
        }
        fs::create_symlink(c.to, c.link);
        ASSERT_EQ(lchown(c.link.c_str(), c.owner, c.owner), 0) << std::strerror(errno);
        SaveResult result;
        {
            AsOrdinaryUser user;
            result = SaveFileReplacing(c.link.string() + c.save, bytes);
        }
        EXPECT_EQ(result, c.followed ? SaveResult::Saved : SaveResult::CannotCreate);
        if (c.to.filename() == "b-new.wav")
            EXPECT_FALSE(fs::exists(file));
        else
            EXPECT_EQ(Content(file), c.followed ? "new" : "private");
        EXPECT_TRUE(fs::is_symlink(c.link));
    }
}

}  // namespace

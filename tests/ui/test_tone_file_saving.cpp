// Saving a tone loses nothing: links stay links and lead to the file that gets the content, a
// writable file in a locked folder is kept as it is with a message naming the folder, a read-only mount and a full file system
// are reported with the old file intact and no partial file left, and a save killed halfway leaves
// nothing behind. A replaced file keeps its mode; a new one gets the umask's permissions.

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <optional>

#include "forms/SafeFile.h"
#include "res/Strings.h"
#include "tests/support/OrdinaryUser.h"
#include "tests/ui/ToneFileDialogFixture.h"

namespace {

namespace fs = std::filesystem;
namespace res = tavolen::res;
using namespace tavolen::test;
using tavolen::forms::SaveFileReplacing;
using tavolen::forms::SaveResult;

const std::string kOld = "the old content of the file";

Bytes AsBytes(const std::string& s)
{
    return {s.begin(), s.end()};
}

// Where a link leads, or nothing once it has become a file.
fs::path LinkTarget(const fs::path& link)
{
    std::error_code notALink;
    return fs::read_symlink(link, notALink);
}

mode_t ModeOf(const fs::path& path)
{
    struct stat st {};
    stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

// The mounts of these tests live in a mount namespace of the test thread's own, with nothing
// propagated out. It ends with the process however the process ends, so a test that aborts or is
// killed on a timeout leaves no mount on the machine. Empty when it could be entered.
const std::string& OwnMountNamespace()
{
    static const std::string error = []() -> std::string {
        if (unshare(CLONE_NEWNS) != 0)
            return std::string("unshare: ") + std::strerror(errno);
        if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return std::string("making mounts private: ") + std::strerror(errno);
        return {};
    }();
    return error;
}

// A tmpfs of its own, so a test can fill it or make it read-only. CI runs as root, for whom a
// locked folder is still writable; a read-only mount is not.
class Tmpfs {
public:
    Tmpfs(fs::path dir, const std::string& options)
        : m_dir(std::move(dir)),
          m_error(OwnMountNamespace())
    {
        fs::create_directories(m_dir);
        if (!m_error.empty())
            return;
        m_mounted = mount("tmpfs", m_dir.c_str(), "tmpfs", 0, options.c_str()) == 0;
        if (!m_mounted)
            m_error = std::strerror(errno);
    }
    ~Tmpfs()
    {
        if (m_mounted)
            umount2(m_dir.c_str(), MNT_DETACH);
    }
    Tmpfs(const Tmpfs&) = delete;
    Tmpfs& operator=(const Tmpfs&) = delete;

    bool mounted() const { return m_mounted; }
    const std::string& error() const { return m_error; }

private:
    fs::path m_dir;
    bool m_mounted = false;
    std::string m_error;
};

// Makes a case's folder `dir`, on a tmpfs of its own in `disk` when `mount` gives its options.
// False when that tmpfs could not be mounted.
bool MakeCaseFolder(const fs::path& dir, const char* mount, std::optional<Tmpfs>& disk)
{
    fs::create_directories(dir);
    if (mount)
        disk.emplace(dir, mount);
    return !disk || disk->mounted();
}

void MakeReadOnly(const fs::path& mountPoint)
{
    ASSERT_EQ(mount("tmpfs", mountPoint.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr), 0) << std::strerror(errno);
}

// Gives the ordinary user of AsOrdinaryUser a file of root's making.
void HandToUser(const fs::path& path)
{
    if (geteuid() == 0) {
        ASSERT_EQ(chown(path.c_str(), kNobody, kNobody), 0) << std::strerror(errno);
    }
}

void Lock(const fs::path& folder)
{
    fs::permissions(folder, fs::perms(0555));
}

using ToneFileSaving = ToneFileDialogTest;

// ---- what the dialog does, case by case --------------------------------------------------------

using Expectation = std::function<void(const fs::path& dir, const Bytes& tone)>;

struct SaveCase {
    const char* name;
    const char* mount;  // tmpfs options for the case's folder; nullptr for a folder on the usual disk
    bool asUser;        // saved by an ordinary user, for whom a locked folder is locked
    std::function<void(const fs::path& dir)> prepare;
    const char* saveAs;   // the path chosen in the save dialog, within the case's folder
    const char* message;  // the stop message shown, nullptr when the tone is saved silently
    Expectation expect;
};

// tone.wav holds the tone, and the folder holds `names`.
Expectation ToneSaved(std::vector<std::string> names = {"tone.wav"})
{
    return [names](const fs::path& dir, const Bytes& tone) {
        EXPECT_EQ(ReadFile(dir / "tone.wav"), tone);
        EXPECT_EQ(Listing(dir), names);
    };
}

// tone.wav still holds its old content, and nothing was added beside it.
Expectation OldKept(std::vector<std::string> names = {"tone.wav"})
{
    return [names](const fs::path& dir, const Bytes&) {
        EXPECT_EQ(ReadFile(dir / "tone.wav"), AsBytes(kOld));
        EXPECT_EQ(Listing(dir), names);
    };
}

// Nothing was added to the folder.
Expectation NothingAdded(std::vector<std::string> names = {})
{
    return [names](const fs::path& dir, const Bytes&) { EXPECT_EQ(Listing(dir), names); };
}

void OldFile(const fs::path& dir)
{
    WriteFile(dir / "tone.wav", kOld);
}

void NoFile(const fs::path&)
{}

// Room on a 256k tmpfs for the old file and the filler, but not for the 192044 bytes of a tone besides.
void OldFileAndFiller(const fs::path& dir)
{
    WriteFile(dir / "tone.wav", kOld);
    WriteFile(dir / "filler", std::string(128 * 1024, 'x'));
}

void OldFileOfTheUser(const fs::path& dir)
{
    OldFile(dir);
    HandToUser(dir / "tone.wav");
}

const SaveCase kSaveCases[] = {
    {"new file", nullptr, false, NoFile, "tone.wav", nullptr, ToneSaved()},
    {"replaced file", nullptr, false, OldFile, "tone.wav", nullptr, ToneSaved()},
    {"link to a file in another folder", nullptr, false,
     [](const fs::path& dir) {
         fs::create_directories(dir / "real");
         fs::create_directories(dir / "links");
         WriteFile(dir / "real" / "tone.wav", kOld);
         fs::create_symlink("../real/tone.wav", dir / "links" / "tone.wav");
     },
     "links/tone.wav", nullptr,
     [](const fs::path& dir, const Bytes& tone) {
         EXPECT_EQ(LinkTarget(dir / "links" / "tone.wav"), "../real/tone.wav");
         ToneSaved()(dir / "real", tone);
         EXPECT_EQ(Listing(dir / "links"), std::vector<std::string>{"tone.wav"});
     }},
    {"chain of links", nullptr, false,
     [](const fs::path& dir) {
         fs::create_directories(dir / "real");
         WriteFile(dir / "real" / "tone.wav", kOld);
         fs::create_symlink(dir / "real" / "tone.wav", dir / "second.wav");
         fs::create_symlink("second.wav", dir / "first.wav");
     },
     "first.wav", nullptr,
     [](const fs::path& dir, const Bytes& tone) {
         EXPECT_EQ(LinkTarget(dir / "first.wav"), "second.wav");
         EXPECT_EQ(LinkTarget(dir / "second.wav"), dir / "real" / "tone.wav");
         ToneSaved()(dir / "real", tone);
     }},
    {"dangling link", nullptr, false,
     [](const fs::path& dir) {
         fs::create_directories(dir / "real");
         fs::create_symlink("real/new.wav", dir / "tone.wav");
     },
     "tone.wav", nullptr,
     [](const fs::path& dir, const Bytes& tone) {
         EXPECT_EQ(LinkTarget(dir / "tone.wav"), "real/new.wav");
         EXPECT_EQ(ReadFile(dir / "real" / "new.wav"), tone);
     }},
    {"link loop", nullptr, false,
     [](const fs::path& dir) {
         fs::create_symlink("b.wav", dir / "a.wav");
         fs::create_symlink("a.wav", dir / "b.wav");
     },
     "a.wav", res::text::kToneCannotOpen,
     [](const fs::path& dir, const Bytes&) {
         EXPECT_EQ(LinkTarget(dir / "a.wav"), "b.wav");
         EXPECT_EQ(LinkTarget(dir / "b.wav"), "a.wav");
         EXPECT_EQ(Listing(dir), (std::vector<std::string>{"a.wav", "b.wav"}));
     }},
    // Rewriting a hard-linked file in place could not be undone by a crash halfway; it is replaced
    // under the chosen name, and its other names keep the old content whole.
    {"hard-linked file", nullptr, false,
     [](const fs::path& dir) {
         OldFile(dir);
         fs::create_hard_link(dir / "tone.wav", dir / "other.wav");
     },
     "tone.wav", nullptr,
     [](const fs::path& dir, const Bytes& tone) {
         ToneSaved({"other.wav", "tone.wav"})(dir, tone);
         EXPECT_EQ(ReadFile(dir / "other.wav"), AsBytes(kOld));
     }},
    {"folder of that name", nullptr, false, [](const fs::path& dir) { fs::create_directories(dir / "tone.wav"); },
     "tone.wav", res::text::kToneCannotOpen,
     [](const fs::path& dir, const Bytes&) { EXPECT_TRUE(fs::is_directory(dir / "tone.wav")); }},
    {"read-only file", nullptr, true,
     [](const fs::path& dir) {
         OldFileOfTheUser(dir);
         fs::permissions(dir / "tone.wav", fs::perms(0444));
     },
     "tone.wav", res::text::kToneCannotOpen, OldKept()},
    {"writable file in a locked folder", nullptr, true,
     [](const fs::path& dir) {
         OldFileOfTheUser(dir);
         fs::permissions(dir / "tone.wav", fs::perms(0640));
         Lock(dir);
     },
     "tone.wav", res::text::kSaveFolderLockedFormat,
     [](const fs::path& dir, const Bytes& tone) {
         OldKept()(dir, tone);
         EXPECT_EQ(ModeOf(dir / "tone.wav"), 0640u);
     }},
    {"new file in a locked folder", nullptr, true, Lock, "tone.wav", res::text::kToneCannotOpen, NothingAdded()},
    {"writable file in a locked folder on tmpfs", "size=1m,mode=0755", true, OldFileOfTheUser, "tone.wav",
     res::text::kSaveFolderLockedFormat, OldKept()},
    {"file on a read-only mount", "size=1m,mode=0755", false,
     [](const fs::path& dir) {
         OldFile(dir);
         MakeReadOnly(dir);
     },
     "tone.wav", res::text::kToneCannotOpen, OldKept()},
    {"new file on a read-only mount", "size=1m,mode=0755", false, MakeReadOnly, "tone.wav", res::text::kToneCannotOpen,
     NothingAdded()},
    {"file on a full disk", "size=256k,mode=0755", false, OldFileAndFiller, "tone.wav", res::text::kWriteFailed,
     OldKept({"filler", "tone.wav"})},
    {"new file on a full disk", "size=256k,mode=0755", false,
     [](const fs::path& dir) { WriteFile(dir / "filler", std::string(160 * 1024, 'x')); }, "tone.wav",
     res::text::kWriteFailed, NothingAdded({"filler"})},
};

TEST_F(ToneFileSaving, EachCaseSavesOrSaysWhyAndKeepsWhatWasThere)
{
    const Bytes tone = Tone(440.0, 9000, false);
    std::vector<std::string> skipped;
    for (const SaveCase& c : kSaveCases) {
        SCOPED_TRACE(c.name);
        const fs::path dir = folder / c.name;
        std::optional<Tmpfs> disk;
        if (!MakeCaseFolder(dir, c.mount, disk)) {
            skipped.push_back(std::string(c.name) + " (" + disk->error() + ")");
            continue;
        }
        c.prepare(dir);

        const fs::path target = dir / c.saveAs;
        std::error_code unreadable;                         // a link loop has no status, and holds no file to replace
        const bool asked = fs::exists(target, unreadable);  // the dialog asks before replacing a file
        if (asked)
            boxes.Queue(wxID_YES);
        const std::size_t before = boxes.boxes.size();
        {
            AsOrdinaryUser user(c.asUser);
            SaveAs({target.string()});
        }

        const std::size_t shown = boxes.boxes.size() - before;
        EXPECT_EQ(shown, (asked ? 1u : 0u) + (c.message ? 1u : 0u));
        if (c.message && shown > 0) {
            const bool namesFolder = std::string_view(c.message) == res::text::kSaveFolderLockedFormat;
            EXPECT_EQ(boxes.boxes.back().text,
                      namesFolder ? wxString::Format(wxString::FromUTF8(c.message), dir.string()).utf8_string()
                                  : std::string(c.message));
            EXPECT_EQ(boxes.boxes.back().caption, res::text::kAppTitle);
            EXPECT_TRUE(boxes.boxes.back().style & wxICON_ERROR);
        }
        c.expect(dir, tone);
        EXPECT_TRUE(dialog->IsShown());
        if (!c.mount)
            fs::permissions(dir, fs::perms(0755));  // unlocked, so the folder can be removed
    }
    if (!skipped.empty()) {
        std::string list;
        for (const std::string& name : skipped)
            list += "\n  " + name;
        GTEST_SKIP() << "cannot mount a tmpfs here; these cases need root with CAP_SYS_ADMIN, which CI has:" << list;
    }
}

TEST_F(ToneFileSaving, AfterAFullDiskTheSameDialogSavesOnceThereIsRoom)
{
    Tmpfs disk(folder / "full", "size=256k,mode=0755");
    if (!disk.mounted())
        GTEST_SKIP() << "cannot mount a tmpfs here (" << disk.error() << ")";
    WriteFile(folder / "full" / "filler", std::string(160 * 1024, 'x'));
    SaveAs({(folder / "full" / "tone.wav").string()});
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, res::text::kWriteFailed);

    fs::remove(folder / "full" / "filler");
    SaveAs({(folder / "full" / "tone.wav").string()});
    EXPECT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(ReadFile(folder / "full" / "tone.wav"), Tone(440.0, 9000, false));
}

// ---- the writer underneath -----------------------------------------------------------------

TEST_F(ToneFileSaving, OldContentStaysUntilTheNewOneIsComplete)
{
    const Bytes tone = Tone(1000.0, 9000, true);
    const struct {
        const char* name;
        const char* mount;  // as in kSaveCases
    } routes[] = {
        {"on the usual disk", nullptr},
        {"on tmpfs", "size=1m,mode=0755"},
    };
    for (const auto& route : routes) {
        SCOPED_TRACE(route.name);
        const fs::path dir = folder / route.name;
        std::optional<Tmpfs> disk;
        if (!MakeCaseFolder(dir, route.mount, disk))
            continue;  // reported by the table's test
        const fs::path target = dir / "tone.wav";
        WriteFile(target, kOld);
        int calls = 0;
        const SaveResult result = SaveFileReplacing(target.string(), tone, [&] {
            ++calls;
            // Nothing new is visible yet.
            EXPECT_EQ(Listing(dir), std::vector<std::string>{"tone.wav"});
            EXPECT_EQ(ReadFile(target), AsBytes(kOld));
        });
        EXPECT_EQ(result, SaveResult::Saved);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(ReadFile(target), tone);
        EXPECT_EQ(Listing(dir), std::vector<std::string>{"tone.wav"});
    }
}

TEST_F(ToneFileSaving, ASaveKilledHalfwayLeavesNothingBehind)
{
    const Bytes tone = Tone(440.0, 9000, false);
    for (const bool existing : {true, false}) {
        SCOPED_TRACE(existing ? "replacing a file" : "a new file");
        const fs::path dir = folder / (existing ? "existing" : "new");
        fs::create_directories(dir);
        const fs::path target = dir / "tone.wav";
        if (existing)
            WriteFile(target, kOld);
        const std::vector<std::string> before = Listing(dir);

        // Killed once the whole tone is written and synced, the latest moment before it takes the
        // target's name; until then it has no name of its own.
        const pid_t child = fork();
        ASSERT_GE(child, 0) << std::strerror(errno);
        if (child == 0) {
            SaveFileReplacing(target.string(), tone, [] { raise(SIGKILL); });
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

        EXPECT_EQ(Listing(dir), before);
        if (existing) {
            EXPECT_EQ(ReadFile(target), AsBytes(kOld));
        }
        // A later save still works and leaves only its file.
        EXPECT_EQ(SaveFileReplacing(target.string(), tone), SaveResult::Saved);
        EXPECT_EQ(Listing(dir), std::vector<std::string>{"tone.wav"});
    }
}

TEST_F(ToneFileSaving, NewFilesFollowTheUmaskReplacedFilesKeepTheirMode)
{
    const Bytes tone = Tone(440.0, 9000, false);
    const struct {
        mode_t umask;
        mode_t mode;
    } masks[] = {{022, 0644}, {027, 0640}, {077, 0600}, {0, 0666}};
    for (const auto& m : masks) {
        const mode_t before = umask(m.umask);
        const fs::path target = folder / ("new-" + std::to_string(m.umask) + ".wav");
        EXPECT_EQ(SaveFileReplacing(target.string(), tone), SaveResult::Saved);
        umask(before);
        EXPECT_EQ(ModeOf(target), m.mode) << "umask " << m.umask;
    }

    const fs::path kept = folder / "kept.wav";
    WriteFile(kept, kOld);
    for (mode_t mode : {0600, 0640, 0755, 0664}) {
        chmod(kept.c_str(), mode);
        EXPECT_EQ(SaveFileReplacing(kept.string(), tone), SaveResult::Saved);
        EXPECT_EQ(ModeOf(kept), mode);
    }
}

}  // namespace

// Saving a tone loses nothing: on a read-only mount and on a full file system the dialog says so,
// an existing file stays intact and no partial file is left; a replaced file keeps its old content
// until the new one is complete, keeps its mode, and a new file gets the umask's permissions.

#include <sys/mount.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "res/Strings.h"
#include "tests/ui/ToneFileDialogFixture.h"
#include "forms/SafeFile.h"

namespace {

namespace fs = std::filesystem;
namespace res = tavolen::res;
using namespace tavolen::test;
using tavolen::ui::SaveFileReplacing;
using tavolen::ui::SaveResult;

const std::string kOld = "the old content of the file";

Bytes AsBytes(const std::string& s) { return {s.begin(), s.end()}; }

// A tmpfs of its own, so a test can fill it or make it read-only. CI runs as root, for whom a
// mode-555 folder is still writable; a read-only mount is not.
class Tmpfs {
public:
    Tmpfs(fs::path dir, const std::string& options) : m_dir(std::move(dir))
    {
        fs::create_directories(m_dir);
        m_mounted = mount("tmpfs", m_dir.c_str(), "tmpfs", 0, options.c_str()) == 0;
        if (!m_mounted)
            m_error = std::strerror(errno);
    }
    ~Tmpfs()
    {
        if (m_mounted)
            umount2(m_dir.c_str(), MNT_DETACH);
    }
    bool mounted() const { return m_mounted; }
    const std::string& error() const { return m_error; }
    bool MakeReadOnly() { return mount("tmpfs", m_dir.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0; }

private:
    fs::path m_dir;
    bool m_mounted = false;
    std::string m_error;
};

#define MOUNT_OR_SKIP(fs)                                                                                   \
    if (!(fs).mounted())                                                                                    \
    GTEST_SKIP() << "cannot mount a tmpfs here (" << (fs).error()                                         \
                 << "); these checks need root with CAP_SYS_ADMIN, which CI has"

using ToneFileSaving = ToneFileDialogTest;

TEST_F(ToneFileSaving, ReadOnlyFolderIsReportedAndKeepsTheFile)
{
    Tmpfs disk(folder / "ro", "size=1m,mode=0755");
    MOUNT_OR_SKIP(disk);
    WriteFile(folder / "ro" / "tone.wav", kOld);
    ASSERT_TRUE(disk.MakeReadOnly()) << std::strerror(errno);

    boxes.Queue(wxID_YES);  // replace it
    SaveAs({(folder / "ro" / "tone.wav").string()});
    SaveAs({(folder / "ro" / "new").string()});

    ASSERT_EQ(boxes.boxes.size(), 3u);
    for (std::size_t i : {1u, 2u}) {
        EXPECT_EQ(boxes.boxes[i].text, res::text::kToneCannotOpen);
        EXPECT_EQ(boxes.boxes[i].caption, res::text::kAppTitle);
        EXPECT_TRUE(boxes.boxes[i].style & wxICON_ERROR);
    }
    EXPECT_EQ(ReadFile(folder / "ro" / "tone.wav"), AsBytes(kOld));
    EXPECT_EQ(Listing(folder / "ro"), std::vector<std::string>{"tone.wav"});
    EXPECT_TRUE(dialog->IsShown());
}

TEST_F(ToneFileSaving, FullFileSystemIsReportedAndLeavesNoPartialFile)
{
    // Room for the old file and a filler, but not for the 192044 bytes of a tone besides.
    Tmpfs disk(folder / "full", "size=256k,mode=0755");
    MOUNT_OR_SKIP(disk);
    WriteFile(folder / "full" / "tone.wav", kOld);
    WriteFile(folder / "full" / "filler", std::string(128 * 1024, 'x'));
    const std::vector<std::string> before{"filler", "tone.wav"};

    boxes.Queue(wxID_YES);
    SaveAs({(folder / "full" / "tone.wav").string()});
    SaveAs({(folder / "full" / "new.wav").string()});

    ASSERT_EQ(boxes.boxes.size(), 3u);
    for (std::size_t i : {1u, 2u}) {
        EXPECT_EQ(boxes.boxes[i].text, res::text::kWriteFailed);
        EXPECT_EQ(boxes.boxes[i].caption, res::text::kAppTitle);
        EXPECT_TRUE(boxes.boxes[i].style & wxICON_ERROR);
    }
    EXPECT_EQ(ReadFile(folder / "full" / "tone.wav"), AsBytes(kOld));
    EXPECT_EQ(Listing(folder / "full"), before);
    EXPECT_TRUE(dialog->IsShown());

    // Once there is room the same dialog saves.
    fs::remove(folder / "full" / "filler");
    boxes.Queue(wxID_YES);
    SaveAs({(folder / "full" / "tone.wav").string()});
    EXPECT_EQ(boxes.boxes.size(), 4u);
    EXPECT_EQ(ReadFile(folder / "full" / "tone.wav"), Tone(440.0, 9000, false));
}

// ---- the writer underneath -----------------------------------------------------------------

TEST_F(ToneFileSaving, OldContentStaysUntilTheNewOneIsComplete)
{
    const fs::path target = folder / "tone.wav";
    WriteFile(target, kOld);
    const Bytes tone = Tone(1000.0, 9000, true);
    bool checked = false;
    const SaveResult result = SaveFileReplacing(target.string(), tone, [&](const std::string& tempPath) {
        checked = true;
        EXPECT_EQ(fs::path(tempPath).parent_path(), folder);  // same file system, so the rename is atomic
        EXPECT_EQ(ReadFile(tempPath), tone);
        EXPECT_EQ(ReadFile(target), AsBytes(kOld));
    });
    EXPECT_EQ(result, SaveResult::Saved);
    EXPECT_TRUE(checked);
    EXPECT_EQ(ReadFile(target), tone);
    EXPECT_EQ(Listing(folder), std::vector<std::string>{"tone.wav"});
}

mode_t ModeOf(const fs::path& path)
{
    struct stat st {};
    stat(path.c_str(), &st);
    return st.st_mode & 07777;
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

TEST_F(ToneFileSaving, SavingOntoALinkChangesTheFileItPointsTo)
{
    WriteFile(folder / "real.wav", kOld);
    fs::create_directories(folder / "links");
    fs::create_symlink(folder / "real.wav", folder / "links" / "tone.wav");
    boxes.Queue(wxID_YES);
    SaveAs({(folder / "links" / "tone.wav").string()});
    EXPECT_TRUE(fs::is_symlink(folder / "links" / "tone.wav"));
    EXPECT_EQ(ReadFile(folder / "real.wav"), Tone(440.0, 9000, false));
    EXPECT_EQ(Listing(folder / "links"), std::vector<std::string>{"tone.wav"});
}

TEST_F(ToneFileSaving, AFolderIsNotReplaced)
{
    fs::create_directories(folder / "tone.wav");
    boxes.Queue(wxID_YES);
    SaveAs({(folder / "tone.wav").string()});
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[1].text, res::text::kToneCannotOpen);
    EXPECT_TRUE(fs::is_directory(folder / "tone.wav"));
}

}  // namespace

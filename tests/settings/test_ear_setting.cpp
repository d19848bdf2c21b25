// The ear setting's file: where it lies, how its text is read and rewritten, and a save and load
// through a private XDG_CONFIG_HOME.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "settings/Deadline.h"
#include "settings/EarSetting.h"
#include "tests/support/TempFolder.h"

namespace tavolen::settings {
namespace {

namespace fs = std::filesystem;

TEST(EarSettingPath, FollowsTheXdgLayout)
{
    struct Case {
        const char* xdg;
        const char* home;
        std::string path;
    };
    const Case cases[] = {
        {"/x/cfg", "/h", "/x/cfg/tavolen/settings.conf"},
        {"/x/cfg//", "/h", "/x/cfg/tavolen/settings.conf"},
        {nullptr, "/h", "/h/.config/tavolen/settings.conf"},
        {"", "/h", "/h/.config/tavolen/settings.conf"},
        {"relative/cfg", "/h", "/h/.config/tavolen/settings.conf"},
        {nullptr, "relative", ""},
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SettingsFilePath(c.xdg, c.home), c.path)
            << (c.xdg ? c.xdg : "(unset)") << " " << (c.home ? c.home : "(unset)");
}

TEST(EarSettingText, ReadsTheLastEarLineAndNothingElse)
{
    struct Case {
        std::string text;
        std::optional<Ear> ear;
    };
    const Case cases[] = {
        {"ear=left\n", Ear::Left},
        {"  ear = right \r\n", Ear::Right},
        {"# comment\nvolume=3\near=both", Ear::Both},
        {"ear=left\near=right\n", Ear::Right},
        {"ear=left\near=sideways\n", std::nullopt},  // the last one counts, even when it is bad
        {"ear=LEFT\n", std::nullopt},
        {"# ear=left\n", std::nullopt},
        {"years=left\n", std::nullopt},
        {"ear\n", std::nullopt},
        {"", std::nullopt},
        {std::string("\0\xff\xfe=ear=left", 10), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EarInSettings(c.text), c.ear) << '"' << c.text << '"';
}

TEST(EarSettingText, RewritesOnlyTheEarLine)
{
    EXPECT_EQ(SettingsWithEar("", Ear::Left), "# Tavolen settings\near=left\n");
    EXPECT_EQ(SettingsWithEar("# mine\nother=1", Ear::Right), "# mine\nother=1\near=right\n");
    EXPECT_EQ(SettingsWithEar("a=1\n ear = left\nb=2\near=bad\n", Ear::Both), "a=1\near=both\nb=2\n");
    for (Ear ear : {Ear::Both, Ear::Left, Ear::Right})
        EXPECT_EQ(EarInSettings(SettingsWithEar("x=y\near=left\n", ear)), ear);
}

TEST(CheckKindSettingText, LivesBesideTheEarInTheSameFile)
{
    EXPECT_EQ(CheckKindInSettings("ear=left\ncheck=precise\n"), CheckKind::Precise);
    EXPECT_EQ(CheckKindInSettings("check=precise\ncheck=staircase\n"), CheckKind::Staircase);
    EXPECT_EQ(CheckKindInSettings("check=fast\n"), std::nullopt);
    EXPECT_EQ(CheckKindInSettings("ear=precise\n"), std::nullopt);
    const std::string both = SettingsWithCheckKind(SettingsWithEar("", Ear::Right), CheckKind::Precise);
    EXPECT_EQ(both, "# Tavolen settings\near=right\ncheck=precise\n");
    EXPECT_EQ(SettingsWithEar(both, Ear::Left), "# Tavolen settings\near=left\ncheck=precise\n");
}

// A private XDG_CONFIG_HOME for one test; the previous value comes back afterwards.
class EarSettingFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (const char* old = std::getenv("XDG_CONFIG_HOME"))
            m_old = old;
        UseConfigHome(m_root / "config");
    }
    void TearDown() override
    {
        if (m_old)
            setenv("XDG_CONFIG_HOME", m_old->c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
    }
    void UseConfigHome(const fs::path& folder) { setenv("XDG_CONFIG_HOME", folder.c_str(), 1); }
    fs::path File() const { return m_root / "config" / "tavolen" / "settings.conf"; }
    std::string Read(const fs::path& path) const
    {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void Write(const fs::path& path, const std::string& text) const
    {
        fs::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }

    const test::TempFolder m_folder{"tavolen-ear"};
    const fs::path m_root = m_folder.path();
    std::optional<std::string> m_old;
};

TEST_F(EarSettingFile, SavedEarIsLoadedAgainAndOtherSettingsStay)
{
    EXPECT_EQ(LoadEarSetting(), Ear::Both);  // no file yet
    ASSERT_TRUE(SaveEarSetting(Ear::Left));
    EXPECT_EQ(LoadEarSetting(), Ear::Left);
    // The folder is the user's own, as the XDG layout asks.
    struct stat st {};
    ASSERT_EQ(stat(File().parent_path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    Write(File(), "# kept\nother=1\near=left\n");
    ASSERT_TRUE(SaveEarSetting(Ear::Right));
    EXPECT_EQ(Read(File()), "# kept\nother=1\near=right\n");
    EXPECT_EQ(LoadEarSetting(), Ear::Right);

    // The kind of check goes into the same file, keeping the ear.
    EXPECT_EQ(LoadCheckKindSetting(), CheckKind::Staircase);
    ASSERT_TRUE(SaveCheckKindSetting(CheckKind::Precise));
    EXPECT_EQ(LoadCheckKindSetting(), CheckKind::Precise);
    EXPECT_EQ(LoadEarSetting(), Ear::Right);
}

TEST_F(EarSettingFile, BadOrUnreadableFileGivesBothEars)
{
    Write(File(), "ear=sideways\n");
    EXPECT_EQ(LoadEarSetting(), Ear::Both);
    Write(File(), std::string(100 * 1024, 'x') + "\near=left\n");  // too large to be ours
    EXPECT_EQ(LoadEarSetting(), Ear::Both);
    // It is not overwritten either: what it holds is not ours to lose.
    EXPECT_FALSE(SaveEarSetting(Ear::Right));
    EXPECT_EQ(fs::file_size(File()), 100 * 1024 + 10u);

    fs::remove(File());
    fs::create_directories(File());  // a folder where the file belongs
    EXPECT_EQ(LoadEarSetting(), Ear::Both);
    EXPECT_FALSE(SaveEarSetting(Ear::Left));
}

TEST_F(EarSettingFile, AFolderThatCannotBeMadeFailsTheSave)
{
    // Under a plain file no folder can be made, whoever runs the test.
    Write(m_root / "plain", "");
    UseConfigHome(m_root / "plain" / "config");
    EXPECT_FALSE(SaveEarSetting(Ear::Left));
    EXPECT_EQ(LoadEarSetting(), Ear::Both);

    unsetenv("XDG_CONFIG_HOME");
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    unsetenv("HOME");
    EXPECT_FALSE(SaveEarSetting(Ear::Left));  // no folder is named at all
    EXPECT_EQ(LoadEarSetting(), Ear::Both);
    if (!home.empty())
        setenv("HOME", home.c_str(), 1);
}

// A settings folder on a mount that stopped answering must not hold the window up.
TEST(CallWithDeadline, GoesOnWithoutWorkThatHangsAndKeepsTheResultOfWorkThatDoesNot)
{
    using namespace std::chrono_literals;
    EXPECT_EQ(CallWithDeadline<int>([] { return 7; }, 5s), 7);

    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    auto finished = std::make_shared<std::atomic<bool>>(false);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(CallWithDeadline<int>(
                  [released, finished] {
                      released.wait();
                      *finished = true;
                      return 1;
                  },
                  100ms),
              std::nullopt);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
    // The abandoned work still ends on its own once it is let go.
    release.set_value();
    const auto limit = std::chrono::steady_clock::now() + 5s;
    while (!*finished && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(1ms);
    EXPECT_TRUE(*finished);
}

}  // namespace
}  // namespace tavolen::settings

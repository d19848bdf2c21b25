// The safe write, headless: a new file, a replaced one that keeps its old content until the new one
// is whole, and a folder that does not exist.

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "forms/SafeFile.h"

namespace {

namespace fs = std::filesystem;
using tavolen::forms::SaveFileReplacing;
using tavolen::forms::SaveResult;

std::string Content(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class SafeFile : public testing::Test {
protected:
    void SetUp() override
    {
        folder = fs::temp_directory_path() / ("tavolen-safe-" + std::to_string(getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path folder;
    const std::vector<std::uint8_t> bytes{'n', 'e', 'w'};
};

TEST_F(SafeFile, ReplacesWholeAndKeepsTheOldContentUntilThen)
{
    const fs::path target = folder / "tone.wav";
    ASSERT_EQ(SaveFileReplacing(target.string(), bytes), SaveResult::Saved);
    EXPECT_EQ(Content(target), "new");

    std::ofstream(target) << "old content";
    chmod(target.c_str(), 0640);
    std::string seenBeforeReplace;
    ASSERT_EQ(SaveFileReplacing(target.string(), bytes,
                                [&] { seenBeforeReplace = Content(target); }),
              SaveResult::Saved);
    EXPECT_EQ(seenBeforeReplace, "old content");
    EXPECT_EQ(Content(target), "new");
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST_F(SafeFile, AMissingFolderCannotBeCreated)
{
    EXPECT_EQ(SaveFileReplacing((folder / "no-such-folder" / "tone.wav").string(), bytes), SaveResult::CannotCreate);
    EXPECT_TRUE(fs::is_empty(folder));
}

}  // namespace

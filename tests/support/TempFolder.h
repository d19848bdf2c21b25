#pragma once
// The one temporary folder every test and benchmark works in.

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace tavolen::test {

// A fresh, empty folder under the system's temporary folder, removed with everything in it when
// the object goes. mkdtemp gives it a name of its own, so tests running side by side, and a test
// run again after one was killed, never meet in it; `name` says whose a folder left behind is.
// A folder that cannot be made throws, naming the folder and the reason: a test that has no
// folder must fail, not go on writing into some other place.
class TempFolder {
public:
    // `mode`: owner only, as mkdtemp makes it, unless a test acts as another user inside it.
    explicit TempFolder(std::string_view name = "tavolen-test",
                        std::filesystem::perms mode = std::filesystem::perms::owner_all)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / name).string() + ".XXXXXX";
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make the temporary folder " + pattern + ": " + std::strerror(errno));
        m_path = pattern;
        std::error_code error;
        std::filesystem::permissions(m_path, mode, error);
        if (error) {
            const std::string reason = error.message();
            std::filesystem::remove(m_path, error);
            throw std::runtime_error("cannot set the mode of the temporary folder " + pattern + ": " + reason);
        }
    }
    ~TempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

}  // namespace tavolen::test

#include "app/CommandLine.h"

#include <cstdlib>
#include <string_view>

#include "res/Strings.h"

namespace tavolen::app {
namespace {

// The messages' language as the C library would choose it: the first of LC_ALL, LC_MESSAGES and
// LANG that is set. Read from the environment, because nothing has called setlocale yet.
bool JapaneseMessages()
{
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value)
            return std::string_view(value).starts_with("ja");
    }
    return false;
}

}  // namespace

std::optional<int> AnswerCommandLine(int argc, const char* const* argv, std::FILE* out)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(JapaneseMessages() ? res::text::kUsage : res::text::kUsageEnglish, out);
            return 0;
        }
        if (arg == "--version") {
            std::fprintf(out, "Tavolen %s\n", res::text::kVersion);
            return 0;
        }
    }
    return std::nullopt;
}

const char* NoDesktopMessage()
{
    return JapaneseMessages() ? res::text::kNoDesktop : res::text::kNoDesktopEnglish;
}

}  // namespace tavolen::app

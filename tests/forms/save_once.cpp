// Saves one file through the safe write and exits with the result, for the preloaded file-call
// shim (file_calls.cpp) to watch: the shim is armed once the content is read, so it sees the
// save's calls alone.
// usage: save_once TARGET SOURCE   (exit 0: saved; 10 + the result otherwise)

#include <dlfcn.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "forms/SafeFile.h"

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    std::ifstream in(argv[2], std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    if (auto* arm = reinterpret_cast<void (*)()>(dlsym(RTLD_DEFAULT, "tavolen_file_calls_arm")))
        arm();
    using tavolen::forms::SaveResult;
    const SaveResult result = tavolen::forms::SaveFileReplacing(argv[1], bytes);
    return result == SaveResult::Saved ? 0 : 10 + static_cast<int>(result);
}

#include "sound/ClientLibraries.h"

#include <dlfcn.h>

#include <optional>

namespace tavolen::output {

namespace {

template <class Fn>
bool Bind(void* library, const char* name, Fn& fn)
{
    fn = reinterpret_cast<Fn>(dlsym(library, name));
    return fn != nullptr;
}

// Opens `soname` and binds every function of `Table` through `bindAll`; nothing when either
// fails. A library once bound is never closed.
template <class Table, class BindAll>
std::optional<Table> Load(const char* soname, BindAll bindAll)
{
    void* library = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return std::nullopt;
    Table table;
    if (!bindAll(library, table)) {
        dlclose(library);
        return std::nullopt;
    }
    return table;
}

}  // namespace

// The sonames are the libraries' ABI versions, the ones the headers above were written for.

// Laid out by hand: the formatter pushes a lambda holding #define lines far right.
// clang-format off
const PulseLibrary* Pulse()
{
    static const std::optional<PulseLibrary> library =
        Load<PulseLibrary>("libpulse.so.0", [](void* handle, PulseLibrary& table) {
            bool complete = true;
#define TAVOLEN_PULSE_BIND(name) complete = Bind(handle, "pa_" #name, table.name) && complete;
            TAVOLEN_PULSE_FUNCTIONS(TAVOLEN_PULSE_BIND)
#undef TAVOLEN_PULSE_BIND
            return complete;
        });
    return library ? &*library : nullptr;
}

const AlsaLibrary* Alsa()
{
    static const std::optional<AlsaLibrary> library =
        Load<AlsaLibrary>("libasound.so.2", [](void* handle, AlsaLibrary& table) {
            bool complete = true;
#define TAVOLEN_ALSA_BIND(name) complete = Bind(handle, "snd_" #name, table.name) && complete;
            TAVOLEN_ALSA_FUNCTIONS(TAVOLEN_ALSA_BIND)
#undef TAVOLEN_ALSA_BIND
            return complete;
        });
    return library ? &*library : nullptr;
}
// clang-format on

}  // namespace tavolen::output

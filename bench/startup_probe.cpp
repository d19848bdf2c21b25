// Starts a program on the X display and measures it from outside: the time from exec to its first
// window mapped, the CPU time it took and its resident memory then; optionally the time from Esc
// in that window to the next window mapped (the main window) and the memory then; optionally the
// CPU time of checks driven with keys (Space, "0", then Esc on the answer dialog). Prints one
// line of name=value.
//
//   startup_probe [--escape] [--checks K] -- program [arguments]
//   startup_probe --hold     stays connected until killed, so the X server never resets
//
// Keys go in through XTEST, as a listener's would.

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

double Ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// Time for a window to settle after it is mapped: GTK's first frames, the fade, the idle work.
constexpr auto kSettle = 500ms;

long ResidentKb(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

// User plus system time of all the process's threads, in milliseconds.
double CpuMs(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), {});
    // The name field may hold blanks; the fields after it start past the last ')'.
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14)
            utime = std::stoull(field);
        if (i == 15)
            stime = std::stoull(field);
    }
    return 1000.0 * static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Time on the CPU of the process's live threads, in milliseconds, to the nanosecond: for short
// spans, where the clock ticks of CpuMs are too coarse. Threads that have ended are not counted.
double ThreadCpuMs(pid_t pid)
{
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    std::error_code gone;
    unsigned long long ns = 0;
    for (const auto& task : std::filesystem::directory_iterator(tasks, gone)) {
        std::ifstream in(task.path() / "schedstat");
        unsigned long long onCpu = 0;
        if (in >> onCpu)
            ns += onCpu;
    }
    return static_cast<double>(ns) / 1e6;
}

class XConnection {
public:
    XConnection()
        : m_display(XOpenDisplay(nullptr))
    {
        if (!m_display) {
            std::fprintf(stderr, "startup_probe: cannot open the display\n");
            std::exit(2);
        }
        XSelectInput(m_display, DefaultRootWindow(m_display), SubstructureNotifyMask);
        XSync(m_display, False);
    }
    ~XConnection() { XCloseDisplay(m_display); }

    // The next top-level window mapped (menus and tooltips are not), or the unmapping of `window`,
    // within `limit`.
    std::optional<Window> Next(int type, Clock::duration limit, Window window = None)
    {
        const auto deadline = Clock::now() + limit;
        for (;;) {
            while (XPending(m_display)) {
                XEvent e;
                XNextEvent(m_display, &e);
                if (type == MapNotify && e.type == MapNotify && !e.xmap.override_redirect &&
                    e.xmap.event == DefaultRootWindow(m_display))
                    return e.xmap.window;
                if (type == UnmapNotify && e.type == UnmapNotify && e.xunmap.window == window)
                    return e.xunmap.window;
            }
            const auto left = deadline - Clock::now();
            if (left <= 0s)
                return std::nullopt;
            pollfd fd{ConnectionNumber(m_display), POLLIN, 0};
            poll(&fd, 1, static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(left).count()) + 1);
        }
    }

    void Key(Window to, KeySym key)
    {
        XSetInputFocus(m_display, to, RevertToParent, CurrentTime);
        const KeyCode code = XKeysymToKeycode(m_display, key);
        XTestFakeKeyEvent(m_display, code, True, CurrentTime);
        XTestFakeKeyEvent(m_display, code, False, CurrentTime);
        XFlush(m_display);
    }

private:
    ::Display* m_display;
};

[[noreturn]] void Fail(pid_t child, const char* what)
{
    std::fprintf(stderr, "startup_probe: %s\n", what);
    if (child > 0)
        kill(child, SIGKILL);
    std::exit(1);
}

}  // namespace

int main(int argc, char** argv)
{
    bool escape = false;
    int checks = 0;
    int i = 1;
    for (; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--hold") {
            XConnection display;
            pause();
            return 0;
        }
        if (arg == "--escape")
            escape = true;
        else if (arg == "--checks" && i + 1 < argc)
            checks = std::atoi(argv[++i]);
        else if (arg == "--") {
            ++i;
            break;
        }
    }
    if (i >= argc) {
        std::fprintf(stderr, "usage: startup_probe [--escape] [--checks K] -- program [arguments]\n");
        return 2;
    }

    XConnection display;
    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execv(argv[i], argv + i);
        _exit(127);
    }
    const std::optional<Window> first = display.Next(MapNotify, 20s);
    if (!first)
        Fail(child, "no window mapped");
    const auto mapped = Clock::now();
    // CPU time spent until then: steadier than the wall time on a loaded machine.
    const double cpu = ThreadCpuMs(child);
    std::this_thread::sleep_for(kSettle);
    std::printf("first_ms=%.2f first_cpu_ms=%.1f first_rss_kb=%ld", Ms(mapped - start), cpu, ResidentKb(child));

    if (escape) {
        const auto pressed = Clock::now();
        display.Key(*first, XK_Escape);
        const std::optional<Window> main = display.Next(MapNotify, 10s);
        if (!main)
            Fail(child, "no main window after Esc");
        const auto shown = Clock::now();
        std::this_thread::sleep_for(kSettle);
        std::printf(" esc_to_main_ms=%.2f main_rss_kb=%ld", Ms(shown - pressed), ResidentKb(child));

        for (int check = 0; check < checks; ++check) {
            const double before = CpuMs(child);
            // Space starts the check; "0" waits in the queue and answers it once it has played.
            display.Key(*main, XK_space);
            display.Key(*main, XK_0);
            const std::optional<Window> answer = display.Next(MapNotify, 15s);
            if (!answer)
                Fail(child, "no answer dialog after a check");
            std::this_thread::sleep_for(kSettle);
            display.Key(*answer, XK_Escape);
            if (!display.Next(UnmapNotify, 10s, *answer))
                Fail(child, "the answer dialog stayed");
            std::this_thread::sleep_for(kSettle);
            std::printf(" check_cpu_ms=%.1f", CpuMs(child) - before);
        }
        display.Key(*main, XK_Escape);
    }
    std::printf("\n");
    std::fflush(stdout);

    // The program ends by itself after Esc on its main window; anything else is ended here.
    for (int wait = 0; wait < 100; ++wait) {
        if (waitpid(child, nullptr, WNOHANG) == child)
            return 0;
        if (!escape || wait == 50)
            kill(child, SIGTERM);
        std::this_thread::sleep_for(20ms);
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return 0;
}

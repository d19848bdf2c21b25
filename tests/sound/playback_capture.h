#pragma once
// What the playback tests need around a real sound server: child processes started and stopped by
// their pid, a private null sink so that parallel tests and other programs' sounds stay out of the
// recording, a private server that can be restarted, and a recorder of a sink's monitor.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/TempFolder.h"

extern char** environ;

namespace tavolen::playback_test {

using namespace std::chrono_literals;

// A program started with posix_spawnp, its stdout on a pipe (or on /dev/null) and its stderr
// inherited unless silenced. Stopped with SIGTERM by its pid when it goes out of scope.
class Child {
public:
    Child(const std::vector<std::string>& argv, bool captureStdout, bool quiet = false, char** env = environ)
    {
        int out[2] = {-1, -1};
        if (captureStdout && pipe2(out, O_CLOEXEC) != 0)
            throw std::runtime_error("pipe2 failed");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (captureStdout)
            posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        else
            posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        if (quiet)
            posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        std::vector<char*> args;
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        const int rc = posix_spawnp(&m_pid, args[0], &actions, nullptr, args.data(), env);
        posix_spawn_file_actions_destroy(&actions);
        if (captureStdout) {
            close(out[1]);
            m_stdout = out[0];
        }
        if (rc != 0) {
            m_pid = -1;
            throw std::runtime_error("cannot start " + argv[0]);
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() { Stop(); }

    // Hands the read end of the stdout pipe over to the caller, who closes it.
    int TakeStdout() { return std::exchange(m_stdout, -1); }

    // Exit status (or 128 + signal); waits for the process to end on its own.
    int Wait()
    {
        int status = 0;
        if (m_pid > 0 && waitpid(m_pid, &status, 0) == m_pid)
            m_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        m_pid = -1;
        CloseStdout();
        return m_status;
    }

    // A stopped process acts on SIGTERM only once continued.
    void Stop()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            kill(m_pid, SIGCONT);
        }
        Wait();
    }

    void Signal(int signal)
    {
        if (m_pid > 0)
            kill(m_pid, signal);
    }

private:
    void CloseStdout()
    {
        if (m_stdout >= 0)
            close(m_stdout);
        m_stdout = -1;
    }

    pid_t m_pid = -1;
    int m_stdout = -1;
    int m_status = -1;
};

inline std::string ReadAll(int fd)
{
    std::string text;
    char buffer[4096];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(n));
    return text;
}

// Runs a command to its end; its stdout, or nothing when it failed.
inline std::optional<std::string> Run(const std::vector<std::string>& argv, bool quiet = false)
{
    Child child(argv, true, quiet);
    const int fd = child.TakeStdout();
    std::string out = ReadAll(fd);
    close(fd);
    if (child.Wait() != 0)
        return std::nullopt;
    return out;
}

// Sets an environment variable for the life of the object, then puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value)
        : m_name(name)
    {
        if (const char* old = std::getenv(name))
            m_old = old;
        setenv(name, value.c_str(), 1);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;
    ~ScopedEnv()
    {
        if (m_old)
            setenv(m_name, m_old->c_str(), 1);
        else
            unsetenv(m_name);
    }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

using tavolen::test::TempFolder;

inline void WriteText(const std::filesystem::path& file, const std::string& text)
{
    std::ofstream(file) << text;
}

inline const char* kNullSinkFormat = "rate=48000 channels=1 format=s16le norewinds=1";
inline const char* kStereoNullSinkFormat =
    "rate=48000 channels=2 channel_map=front-left,front-right format=s16le norewinds=1";

// A null sink of its own on the running server, unloaded again by its module index.
class PrivateSink {
public:
    explicit PrivateSink(const char* format = kNullSinkFormat)
    {
        static int count = 0;
        m_name = "tavolen_test_" + std::to_string(getpid()) + "_" + std::to_string(++count);
        const auto index = Run({"pactl", "load-module", "module-null-sink", "sink_name=" + m_name, format});
        if (!index)
            throw std::runtime_error("pactl load-module failed");
        m_module = index->substr(0, index->find_first_of("\r\n"));
    }
    PrivateSink(const PrivateSink&) = delete;
    PrivateSink& operator=(const PrivateSink&) = delete;
    ~PrivateSink() { Run({"pactl", "unload-module", m_module}); }

    const std::string& name() const { return m_name; }
    std::string monitor() const { return m_name + ".monitor"; }

private:
    std::string m_name;
    std::string m_module;
};

// A PulseAudio server of our own, with one null sink "restart", that can be stopped and started
// again on the same socket. Without shared memory, as tests/services.sh explains.
class PrivateServer {
public:
    PrivateServer() { Start(); }

    std::string address() const { return "unix:" + (m_dir.path() / "native").string(); }
    static constexpr const char* kSink = "restart";

    void Start()
    {
        const std::string runtime = "XDG_RUNTIME_DIR=" + m_dir.path().string();
        std::vector<char*> env;
        // Without DISPLAY: D-Bus would start a session bus for the display, and a second server
        // finding the first one's name taken on it gives up.
        for (char** e = environ; *e; ++e)
            if (const std::string_view v(*e); !v.starts_with("XDG_RUNTIME_DIR=") && !v.starts_with("DISPLAY="))
                env.push_back(*e);
        env.push_back(const_cast<char*>(runtime.c_str()));
        env.push_back(nullptr);
        // The sink comes before the socket, so a client that gets through finds it.
        m_server.emplace(std::vector<std::string>{"pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1",
                                                  "--disallow-exit", "--use-pid-file=no", "--disable-shm=yes", "-L",
                                                  std::string("module-null-sink sink_name=") + kSink + " " +
                                                      kNullSinkFormat,
                                                  "-L",
                                                  "module-native-protocol-unix auth-anonymous=1 socket=" +
                                                      (m_dir.path() / "native").string()},
                         false, true, env.data());
        for (int i = 0; i < 200 && !Run({"pactl", "-s", address(), "info"}, true); ++i)
            std::this_thread::sleep_for(25ms);
    }

    void Stop() { m_server.reset(); }

    // A server that hangs, as a stuck one does: its socket still takes connections.
    void Freeze() { m_server->Signal(SIGSTOP); }
    void Thaw() { m_server->Signal(SIGCONT); }

private:
    TempFolder m_dir{"tavolen-playback"};
    std::optional<Child> m_server;
};

// A Unix socket whose connections the kernel completes but nobody ever answers: a server that
// hangs before it has said a word.
class SilentListener {
public:
    SilentListener()
        : m_path(m_dir.path() / "silent")
    {
        m_fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string path = m_path.string();
        if (m_fd < 0 || path.size() >= sizeof address.sun_path)
            throw std::runtime_error("no socket for the silent listener");
        path.copy(address.sun_path, path.size());
        if (bind(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || listen(m_fd, 16) != 0)
            throw std::runtime_error("cannot listen on " + path);
    }
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;
    ~SilentListener() { close(m_fd); }

    std::string address() const { return "unix:" + m_path.string(); }

private:
    TempFolder m_dir{"tavolen-playback"};
    std::filesystem::path m_path;
    int m_fd = -1;
};

// Records a source as 16-bit mono (48 kHz unless told) through parec, from start to Finish().
class Recorder {
public:
    // Two channels record front left and front right, interleaved.
    explicit Recorder(const std::string& source, const std::string& server = {}, int channels = 1, int rate = 48000)
        : m_bytesPerSecond(2 * static_cast<std::size_t>(rate) * static_cast<std::size_t>(channels))
    {
        std::vector<std::string> argv{"parec",
                                      "--format=s16le",
                                      "--rate=" + std::to_string(rate),
                                      "--channels=" + std::to_string(channels),
                                      "-d",
                                      source,
                                      "--latency-msec=3"};
        if (!server.empty())
            argv.insert(argv.begin() + 1, {"-s", server});
        m_parec.emplace(argv, true);
        m_reader = std::thread([this, fd = m_parec->TakeStdout()] { ReadUntilEnd(fd); });
    }
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;
    ~Recorder() { Finish(); }

    // Waits until the stream delivers, so that nothing played from now on is missed.
    bool WaitUntilRecording() { return WaitForBytes(m_bytesPerSecond / 20, 5s); }

    // Waits until something other than silence has been recorded.
    bool WaitForSound(std::chrono::seconds limit = 5s)
    {
        std::unique_lock lock(m_mutex);
        const auto heard = [&] {
            return std::any_of(m_bytes.begin(), m_bytes.end(), [](std::uint8_t b) { return b != 0; });
        };
        m_grew.wait_for(lock, limit, [&] { return m_ended || heard(); });
        return heard();
    }

    // Keeps recording for `extra` of stream time after this call, then stops parec and returns
    // everything recorded.
    std::vector<std::int16_t> Finish(std::chrono::milliseconds extra = 300ms)
    {
        if (m_parec) {
            std::size_t now;
            {
                std::lock_guard lock(m_mutex);
                now = m_bytes.size();
            }
            WaitForBytes(now + m_bytesPerSecond * static_cast<std::size_t>(extra.count()) / 1000, 5s);
            m_parec.reset();  // SIGTERM by pid
        }
        if (m_reader.joinable())
            m_reader.join();
        std::vector<std::int16_t> samples(m_bytes.size() / 2);
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<std::int16_t>(m_bytes[2 * i] | (m_bytes[2 * i + 1] << 8));
        return samples;
    }

private:
    const std::size_t m_bytesPerSecond;

    bool WaitForBytes(std::size_t count, std::chrono::seconds limit)
    {
        std::unique_lock lock(m_mutex);
        return m_grew.wait_for(lock, limit, [&] { return m_bytes.size() >= count || m_ended; });
    }

    // Ends when parec has gone and the pipe is at its end.
    void ReadUntilEnd(int fd)
    {
        std::uint8_t buffer[4096];
        ssize_t n;
        while ((n = read(fd, buffer, sizeof buffer)) > 0) {
            std::lock_guard lock(m_mutex);
            m_bytes.insert(m_bytes.end(), buffer, buffer + n);
            m_grew.notify_all();
        }
        close(fd);
        std::lock_guard lock(m_mutex);
        m_ended = true;
        m_grew.notify_all();
    }

    std::optional<Child> m_parec;
    std::thread m_reader;
    std::mutex m_mutex;
    std::condition_variable m_grew;
    std::vector<std::uint8_t> m_bytes;
    bool m_ended = false;
};

}  // namespace tavolen::playback_test

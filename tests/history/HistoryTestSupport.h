#pragma once
// Real files for the history tests: a fresh folder per test, child processes with a deadline,
// and a private mount namespace for tests that mount file systems, so that no failure can leave
// a mount behind on the machine.

#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>

#include "history/HistoryRecorder.h"
#include "history/HistoryStore.h"
#include "tests/support/TempFolder.h"

namespace tavolen::history::testing {

using tavolen::test::TempFolder;

inline std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Waits for the child, killing it once the deadline has passed; returns waitpid's status.
inline int WaitChild(pid_t child, std::chrono::seconds deadline = std::chrono::seconds(60))
{
    const auto end = std::chrono::steady_clock::now() + deadline;
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > end) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            ADD_FAILURE() << "child " << child << " did not finish in time";
            return status;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return status;
}

// Runs `body` in a forked child; the child's exit code is 0 when its assertions all passed.
inline int RunInChild(const std::function<void()>& body, std::chrono::seconds deadline = std::chrono::seconds(60))
{
    const pid_t child = fork();
    if (child == 0) {
        try {
            body();
        } catch (const std::exception& error) {
            std::fprintf(stderr, "child: %s\n", error.what());
            _exit(2);
        }
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    return WaitChild(child, deadline);
}

constexpr int kNoNamespace = 77;

// Runs `body` in a child with a private mount namespace: whatever it mounts vanishes with it.
// Skips the calling test where mounting is not allowed.
#define RUN_WITH_OWN_MOUNTS(body)                                                                             \
    do {                                                                                                      \
        if (geteuid() != 0)                                                                                   \
            GTEST_SKIP() << "mounting file systems needs root";                                               \
        const int status_ = ::tavolen::history::testing::RunInChild([&] {                                     \
            if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) \
                _exit(::tavolen::history::testing::kNoNamespace);                                             \
            body();                                                                                           \
        });                                                                                                   \
        if (WIFEXITED(status_) && WEXITSTATUS(status_) == ::tavolen::history::testing::kNoNamespace)          \
            GTEST_SKIP() << "no private mount namespace here (unshare or mount refused)";                     \
        EXPECT_TRUE(WIFEXITED(status_) && WEXITSTATUS(status_) == 0) << "status " << status_;                 \
    } while (false)

inline void MountTmpfs(const std::string& where, const std::string& options)
{
    if (mount("tmpfs", where.c_str(), "tmpfs", 0, options.c_str()) != 0)
        throw std::runtime_error("mount tmpfs on " + where + ": " + std::strerror(errno));
}

inline void Remount(const std::string& where, unsigned long flags, const std::string& options = {})
{
    if (mount(nullptr, where.c_str(), nullptr, MS_REMOUNT | flags, options.empty() ? nullptr : options.c_str()) != 0)
        throw std::runtime_error("remount " + where + ": " + std::strerror(errno));
}

inline ScoredAnswer Scored(std::int64_t frequency, std::int64_t answer, bool right)
{
    ScoredAnswer scored;
    scored.frequency = frequency;
    scored.tones = right && answer != kDontKnow ? answer : 3;
    scored.pattern = "X_XX_";
    scored.answer = answer;
    scored.right = right;
    scored.figures.highest = right ? frequency : 0;
    scored.figures.rateTrials = 1;
    scored.figures.rateCorrect = right ? 1 : 0;
    return scored;
}

inline RunSetting Setting()
{
    RunSetting setting;
    setting.programVersion = "1.010";
    setting.volume = 9000;
    return setting;
}

// Every answer stored, over all runs.
inline std::int64_t StoredAnswers(const std::string& path)
{
    HistoryStore store(path);
    std::int64_t total = 0;
    for (const RunSummary& run : store.ListRuns())
        total += run.answers;
    return total;
}

inline std::string QuickCheck(const std::string& path)
{
    Database db(path, Database::Mode::ReadOnly, 1000);
    return db.QueryText("PRAGMA quick_check");
}

}  // namespace tavolen::history::testing

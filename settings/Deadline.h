#pragma once
// Work that touches the disk, given a deadline: a home folder on a network mount that stopped
// answering must not freeze the program. The work runs on a thread of its own; past the deadline
// the caller goes on without its result, and the thread finishes, or stays stuck, on its own.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace tavolen::settings {

// The result of `work`, or nothing when it took longer than `deadline`. The work must own what it
// uses: it may outlive the call.
template <class T>
std::optional<T> CallWithDeadline(std::function<T()> work, std::chrono::milliseconds deadline)
{
    struct Shared {
        std::mutex mutex;
        std::condition_variable done;
        std::optional<T> result;
    };
    auto shared = std::make_shared<Shared>();
    std::thread([shared, work = std::move(work)] {
        T result = work();
        const std::lock_guard lock(shared->mutex);
        shared->result = std::move(result);
        shared->done.notify_one();
    }).detach();
    std::unique_lock lock(shared->mutex);
    shared->done.wait_for(lock, deadline, [&] { return shared->result.has_value(); });
    return shared->result;
}

}  // namespace tavolen::settings

#include "ui/UiPlayback.h"

#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

#include <wx/app.h>
#include <wx/evtloop.h>

#include "sound/PlayImage.h"

namespace tavolen::ui {
namespace {

// How often the waiting UI thread looks at the windows. Short enough that a paint requested just
// before the wait shows at once, long enough to cost nothing.
constexpr std::chrono::milliseconds kRepaintInterval{10};

}  // namespace

void RunWhileRepainting(const std::function<void()>& work)
{
    if (!wxTheApp) {
        work();
        return;
    }

    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::exception_ptr failure;

    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        std::lock_guard lock(mutex);
        done = true;
        finished.notify_one();
    });

    // Before the first dialog runs there is no active loop (ShowModal from OnInit has one, plain
    // start-up code has not); yielding needs one.
    wxEventLoopGuarantor ensureLoop;
    for (;;) {
        // Only paint, size and similar events: keys and clicks stay queued, in order, for the
        // handlers that run once the sound is over. This works inside an outer yield too.
        if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
            loop->YieldFor(wxEVT_CATEGORY_UI);
        std::unique_lock lock(mutex);
        if (finished.wait_for(lock, kRepaintInterval, [&] { return done; }))
            break;
    }
    worker.join();
    if (failure)
        std::rethrow_exception(failure);
}

PlayOutcome PlayImageInUi(const WaveImage& image)
{
    PlayOutcome outcome = PlayOutcome::Played;
    RunWhileRepainting([&image, &outcome] { outcome = PlayImage(image); });
    return outcome;
}

void PauseInUi(std::chrono::milliseconds duration)
{
    RunWhileRepainting([duration] { std::this_thread::sleep_for(duration); });
}

}  // namespace tavolen::ui

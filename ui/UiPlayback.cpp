#include "ui/UiPlayback.h"

#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

#include <wx/app.h>
#include <wx/evtloop.h>

#include "res/ResourceIds.h"
#include "ui/LeaveRequests.h"

namespace tavolen::ui {
namespace {

// How often the waiting UI thread looks at the windows. Short enough that a paint requested just
// before the wait shows at once, long enough to cost nothing.
constexpr std::chrono::milliseconds kRepaintInterval{10};

wxWeakRef<wxDialog>& DialogBeingLeft()
{
    static wxWeakRef<wxDialog> dialog;
    return dialog;
}

void Leave(wxDialog& dialog)
{
    DialogBeingLeft() = &dialog;
    // As Esc and the close box end every dialog of this program; the close box may have done so.
    if (dialog.IsModal())
        dialog.EndModal(res::IDCANCEL);
}

}  // namespace

void RunWhileRepainting(const std::function<void(std::stop_token)>& work)
{
    if (!wxTheApp) {
        work(std::stop_token());
        return;
    }

    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::exception_ptr failure;
    std::stop_source stop;

    std::thread worker([&] {
        try {
            work(stop.get_token());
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
    LeaveWatch watch;
    for (;;) {
        // Only paint, size and similar events: keys and clicks stay queued, in order, for the
        // handlers that run once the sound is over. This works inside an outer yield too.
        if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
            loop->YieldFor(wxEVT_CATEGORY_UI);
        if (!stop.stop_requested() && !LeavingADialog()) {
            if (wxDialog* dialog = watch.Poll()) {
                Leave(*dialog);
                stop.request_stop();
            }
        }
        std::unique_lock lock(mutex);
        if (finished.wait_for(lock, kRepaintInterval, [&] { return done; }))
            break;
    }
    worker.join();
    if (failure)
        std::rethrow_exception(failure);
}

void RunWhileRepainting(const std::function<void()>& work)
{
    RunWhileRepainting([&work](std::stop_token) { work(); });
}

PlayOutcome PlayImageInUi(const WaveImage& image)
{
    return PlayImageToEarInUi(image, Ear::Both);
}

PlayOutcome PlayImageToEarInUi(const WaveImage& image, Ear ear)
{
    if (LeavingADialog())
        return PlayOutcome::Broken;
    PlayOutcome outcome = PlayOutcome::Broken;
    RunWhileRepainting(
        [&image, &outcome, ear](std::stop_token stop) { outcome = PlayImageUnlessStopped(image, stop, ear); });
    return outcome;
}

std::optional<OutputDescription> DescribeOutputInUi()
{
    if (LeavingADialog())
        return std::nullopt;
    std::optional<OutputDescription> output;
    RunWhileRepainting([&output](std::stop_token stop) { output = DescribeOutput(stop); });
    return output;
}

int OutputSampleRateInUi()
{
    const auto output = DescribeOutputInUi();
    return output ? static_cast<int>(output->rate) : 0;
}

void PauseInUi(std::chrono::milliseconds duration)
{
    if (LeavingADialog())
        return;
    RunWhileRepainting([duration](std::stop_token stop) {
        std::mutex mutex;
        std::condition_variable_any never;
        std::unique_lock lock(mutex);
        never.wait_for(lock, stop, duration, [] { return false; });
    });
}

bool LeavingADialog()
{
    return DialogBeingLeft().get() != nullptr;
}

void ModalRunEnded(const wxDialog* dialog)
{
    if (DialogBeingLeft().get() == dialog)
        DialogBeingLeft() = nullptr;
}

}  // namespace tavolen::ui

// The history window at 100 and at 10 000 runs of 50 answers, measured through the window on a
// display: opening it until its lists have been painted, scrolling the run list from end to end,
// and selecting runs one after another, each until the window has painted the result. Prints the
// medians of wall and CPU time over several rounds, the sizes in turn, and the ratio of the two.
// usage: tavolen_bench_history_window [rounds]   (DISPLAY must name a display)

#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/init.h>

#include "BenchHistory.h"
#include "res/ResourceIds.h"
#include "ui/HistoryDialog.h"
#include "ui/ListView.h"

namespace {

using namespace tavolen;
using namespace tavolen::history;

using bench::BenchHistory;

struct Cost {
    double wallMs = 0;
    double cpuMs = 0;
};

double CpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

Cost Measure(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    const double cpu = CpuMs();
    work();
    return {std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(), CpuMs() - cpu};
}

// Lets the window system and the window handle everything pending, paints included.
void Settle(wxWindow& window)
{
    window.Update();
    for (int i = 0; i < 3; ++i) {
        wxEventLoopBase::GetActive()->YieldFor(wxEVT_CATEGORY_ALL);
        window.Update();
    }
}

struct Costs {
    Cost open, scroll, select;
};

Costs OneRound(const std::string& path)
{
    HistoryStore store(path);
    store.ListRuns();  // opened as after the first answer: the file is checked by then
    Costs costs;
    std::unique_ptr<ui::CHistoryDialog> dialog;
    costs.open = Measure([&] {
        dialog = std::make_unique<ui::CHistoryDialog>(nullptr, store);
        dialog->Show();
        // Mapped and painted: the window system has shown it once its size is known on screen.
        while (!dialog->IsShownOnScreen())
            wxEventLoopBase::GetActive()->YieldFor(wxEVT_CATEGORY_ALL);
        Settle(*dialog);
    });
    ui::CListView* runs = dialog->RunList();
    const long rows = runs->GetItemCount();
    costs.scroll = Measure([&] {
        for (int step = 0; step <= 40; ++step) {
            runs->EnsureVisible(rows - 1 - (rows - 1) * (step % 2 == 0 ? step : 40 - step) / 40);
            Settle(*runs);
        }
    });
    costs.select = Measure([&] {
        for (int step = 0; step < 20; ++step) {
            const long row = (rows - 1) * step / 19;
            runs->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                               wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
            runs->EnsureVisible(row);
            Settle(*dialog);
            runs->SetItemState(row, 0, wxLIST_STATE_SELECTED);
        }
    });
    dialog->Destroy();
    dialog.release();
    wxEventLoopBase::GetActive()->YieldFor(wxEVT_CATEGORY_ALL);
    return costs;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    wxApp::SetInstance(new wxApp);
    int wxArgc = 1;  // the rounds are no option of wx's
    if (!wxEntryStart(wxArgc, argv)) {
        std::fprintf(stderr, "cannot start wxWidgets: is DISPLAY set?\n");
        return 1;
    }
    wxTheApp->CallOnInit();
    {
        wxGUIEventLoop loop;
        wxEventLoopActivator activate(&loop);
        const int sizes[] = {100, 10000};
        Costs medians[2];
        // The two sizes take turns round by round, so that a change in the machine's load
        // weighs on both alike rather than on whichever size was measured then.
        const BenchHistory small(sizes[0]);
        const BenchHistory large(sizes[1]);
        const BenchHistory* histories[] = {&small, &large};
        std::vector<double> values[2][6];
        for (const BenchHistory* history : histories)
            OneRound(history->path());  // warms the caches of the file and the toolkit
        for (int r = 0; r < rounds; ++r) {
            for (int s = 0; s < 2; ++s) {
                const Costs c = OneRound(histories[s]->path());
                const Cost* parts[] = {&c.open, &c.scroll, &c.select};
                for (int p = 0; p < 3; ++p) {
                    values[s][2 * p].push_back(parts[p]->wallMs);
                    values[s][2 * p + 1].push_back(parts[p]->cpuMs);
                }
            }
        }
        for (int s = 0; s < 2; ++s)
            medians[s] = {{Median(values[s][0]), Median(values[s][1])},
                          {Median(values[s][2]), Median(values[s][3])},
                          {Median(values[s][4]), Median(values[s][5])}};
        std::printf("%-40s %12s %12s %12s %12s %8s %8s\n", "median of rounds (ms)", "100 wall", "100 CPU", "10000 wall",
                    "10000 CPU", "ratio w", "ratio c");
        const char* names[] = {"open until painted", "scroll end to end, 41 steps", "select 20 runs"};
        for (int p = 0; p < 3; ++p) {
            const Cost& a = p == 0 ? medians[0].open : p == 1 ? medians[0].scroll : medians[0].select;
            const Cost& b = p == 0 ? medians[1].open : p == 1 ? medians[1].scroll : medians[1].select;
            std::printf("%-40s %12.1f %12.1f %12.1f %12.1f %8.2f %8.2f\n", names[p], a.wallMs, a.cpuMs, b.wallMs,
                        b.cpuMs, b.wallMs / a.wallMs, b.cpuMs / a.cpuMs);
        }
    }
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}

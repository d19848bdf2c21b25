// IDD_HISTORY: the runs kept so far. A plot of each run's result over time, the list of runs
// (newest first), the questions of the selected run, and the buttons that delete and export.

#include "res/DialogTemplate.h"
#include "res/ResourceIds.h"
#include "res/Strings.h"

namespace tavolen::res {
namespace {

using namespace text;
constexpr unsigned kButton = kVisible | kTabStop;

constexpr ControlTemplate kControls[] = {
    {IDC_HISTORY_RUNS, ControlKind::ListView, "", kVisible | kBorder | kTabStop | kMultiSelect, {7, 100, 426, 92}},
    {IDC_HISTORY_ANSWERS, ControlKind::ListView, "", kVisible | kBorder | kTabStop, {7, 197, 426, 78}},
    {IDC_HISTORY_DELETE, ControlKind::PushButton, kHistoryDelete, kButton, {7, 294, 92, 15}},
    {IDC_HISTORY_DELETE_ALL, ControlKind::PushButton, kHistoryDeleteAll, kButton, {102, 294, 58, 15}},
    {IDC_HISTORY_EXPORT_SELECTED, ControlKind::PushButton, kHistoryExportSelected, kButton, {166, 294, 120, 15}},
    {IDC_HISTORY_EXPORT_ALL, ControlKind::PushButton, kHistoryExportAll, kButton, {289, 294, 94, 15}},
    {IDOK, ControlKind::PushButton, kHistoryClose, kButton, {387, 294, 46, 15}},
    {IDCANCEL, ControlKind::PushButton, kCancel, kTabStop, {7, 294, 50, 14}},
    {IDC_HISTORY_PLOT, ControlKind::Canvas, "", kVisible | kBorder, {7, 7, 426, 88}},
    {IDC_HISTORY_STATUS, ControlKind::Static, "", kVisible | kNoWrap, {7, 279, 426, 10}},
};

constexpr DialogTemplate kTemplate{
    IDD_HISTORY, kHistoryCaption, 440, 316, "ＭＳ Ｐゴシック", 9, kCaption | kSystemMenu | kModalFrame, kControls};

}  // namespace

const DialogTemplate& HistoryDialogTemplate()
{
    return kTemplate;
}

}  // namespace tavolen::res

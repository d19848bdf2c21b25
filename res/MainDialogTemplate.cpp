// IDD_MAIN: the main window. The value areas of the results panel are drawn inside the
// "current frequency", "highest audible frequency" and "rate" group boxes; they are not controls.
// Below them the estimated limit with its interval, a text of its own group box; the buttons
// under it moved down to make room.

#include "res/DialogTemplate.h"
#include "res/ResourceIds.h"
#include "res/Strings.h"

namespace tavolen::res {
namespace {

using namespace text;
constexpr unsigned kButton = kVisible | kTabStop;

constexpr ControlTemplate kControls[] = {
    {IDC_START, ControlKind::DefPushButton, kStart, kButton, {20, 80, 225, 17}, 0, kTipStart},
    {IDC_COUNT_1, ControlKind::PushButton, kCount1, kButton, {35, 123, 22, 17}, 0, kTipCount1, kCountName1},
    {IDC_COUNT_2, ControlKind::PushButton, kCount2, kButton, {63, 123, 22, 17}, 0, kTipCount2, kCountName2},
    {IDC_COUNT_3, ControlKind::PushButton, kCount3, kButton, {90, 123, 22, 17}, 0, kTipCount3, kCountName3},
    {IDC_COUNT_4, ControlKind::PushButton, kCount4, kButton, {117, 123, 22, 17}, 0, kTipCount4, kCountName4},
    {IDC_COUNT_5, ControlKind::PushButton, kCount5, kButton, {144, 123, 22, 17}, 0, kTipCount5, kCountName5},
    {IDC_DONT_KNOW, ControlKind::PushButton, kDontKnow, kButton, {174, 123, 59, 17}, 0, kTipDontKnow},
    {IDC_RESET, ControlKind::PushButton, kReset, kButton, {102, 243, 81, 17}, 0, kTipReset},
    {IDOK, ControlKind::PushButton, kExit, kButton, {189, 243, 63, 17}, 0, kTipExit},
    {IDC_SET_8K, ControlKind::PushButton, kSet8k, kButton, {121, 19, 28, 16}, 0, kTipSet8k},
    {IDC_SET_16K, ControlKind::PushButton, kSet16k, kButton, {121, 39, 28, 16}, 0, kTipSet16k},
    {IDC_UP_1K, ControlKind::PushButton, kUp1k, kButton, {154, 19, 28, 16}, 0, kTipUp1k},
    {IDC_DOWN_1K, ControlKind::PushButton, kDown1k, kButton, {154, 39, 28, 16}, 0, kTipDown1k},
    {IDC_UP_100, ControlKind::PushButton, kUp100, kButton, {186, 19, 28, 16}, 0, kTipUp100},
    {IDC_DOWN_100, ControlKind::PushButton, kDown100, kButton, {186, 39, 28, 16}, 0, kTipDown100},
    {IDC_UP_10, ControlKind::PushButton, kUp10, kButton, {218, 19, 28, 16}, 0, kTipUp10},
    {IDC_DOWN_10, ControlKind::PushButton, kDown10, kButton, {218, 39, 28, 16}, 0, kTipDown10},
    {IDCANCEL, ControlKind::PushButton, kCancel, kTabStop, {7, 246, 50, 14}},
    {IDC_FREQ_GROUP, ControlKind::GroupBox, kFreqGroup, kVisible, {7, 7, 103, 53}},
    {IDC_STATIC, ControlKind::GroupBox, kCheckGroup, kVisible, {7, 64, 245, 93}},
    {IDC_STATIC, ControlKind::GroupBox, kCountGroup, kVisible, {20, 107, 225, 42}},
    {IDC_STATIC, ControlKind::GroupBox, kHighestGroup, kVisible, {7, 161, 118, 42}},
    {IDC_STATIC, ControlKind::GroupBox, kRateGroup, kVisible, {131, 161, 121, 42}},
    {IDC_STATIC, ControlKind::GroupBox, kManualGroup, kVisible, {115, 7, 137, 53}},
    {IDC_STATIC, ControlKind::GroupBox, kEstimateGroup, kVisible, {7, 207, 245, 31}},
    {IDC_ESTIMATE, ControlKind::Static, kNoEstimate, kVisible | kNoWrap, {17, 220, 228, 12}},
};

// No caption in the template: the title is set when the window opens.
constexpr DialogTemplate kTemplate{IDD_MAIN,
                                   "",
                                   259,
                                   267,
                                   "ＭＳ Ｐゴシック",
                                   9,
                                   kCaption | kSystemMenu | kMinimizeBox | kModalFrame | kAppWindow,
                                   kControls};

}  // namespace

const DialogTemplate& MainDialogTemplate()
{
    return kTemplate;
}

}  // namespace tavolen::res

// IDD_ANSWER: the right answer after a wrong one. The two lines are read-only and out of the tab
// order, so the focus stays on OK.

#include "res/DialogTemplate.h"
#include "res/ResourceIds.h"
#include "res/Strings.h"

namespace tavolen::res {
namespace {

using namespace text;
constexpr unsigned kLine = kVisible | kReadOnly | kAutoHScroll;

constexpr ControlTemplate kControls[] = {
    {IDOK, ControlKind::DefPushButton, kOk, kVisible | kTabStop, {167, 98, 45, 16}},
    {IDCANCEL, ControlKind::PushButton, kCancel, kTabStop, {7, 100, 50, 14}},
    {IDC_ANSWER_TEXT, ControlKind::Edit, "", kLine, {7, 7, 205, 15}, 0, nullptr, kAnswerCaption},
    {IDC_STATIC, ControlKind::GroupBox, kPatternGroup, kVisible, {7, 29, 205, 60}},
    {IDC_PATTERN_TEXT, ControlKind::Edit, "", kLine, {16, 49, 190, 14}},
    {IDC_STATIC, ControlKind::Static, kPatternLegend, kVisible | kGroup, {85, 71, 123, 13}},
};

constexpr DialogTemplate kTemplate{
    IDD_ANSWER, kAnswerCaption, 219, 121, "ＭＳ Ｐゴシック", 9, kCaption | kSystemMenu | kModalFrame, kControls};

}  // namespace

const DialogTemplate& AnswerDialogTemplate()
{
    return kTemplate;
}

}  // namespace tavolen::res

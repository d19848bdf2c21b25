// IDD_HEADPHONES: the notice before the first question of a run for one ear. Start comes first
// and takes the focus, so Enter or Space goes on with the check; the left/right check is offered
// beside it.

#include "res/DialogTemplate.h"
#include "res/ResourceIds.h"
#include "res/Strings.h"

namespace tavolen::res {
namespace {

using namespace text;
constexpr unsigned kLabel = kVisible | kGroup;
constexpr unsigned kButton = kVisible | kTabStop;

constexpr ControlTemplate kControls[] = {
    {IDOK, ControlKind::DefPushButton, kHeadphonesStart, kButton, {156, 78, 68, 17}},
    {IDC_PLAY_LEFT_RIGHT, ControlKind::PushButton, kPlayLeftRight, kButton, {7, 78, 110, 17}},
    {IDCANCEL, ControlKind::PushButton, kCancel, kTabStop, {7, 80, 50, 14}},
    // The text names the ear; the dialog sets it.
    {IDC_EAR_INTRO, ControlKind::Static, "", kLabel, {7, 7, 217, 12}},
    {IDC_STATIC, ControlKind::Static, kHeadphonesNotice, kLabel, {7, 24, 217, 24}},
    {IDC_STATIC, ControlKind::Static, kHeadphonesHint, kLabel, {7, 55, 217, 12}},
};

constexpr DialogTemplate
    kTemplate{IDD_HEADPHONES, kHeadphonesCaption, 231, 102, "ＭＳ Ｐゴシック", 9, kCaption | kSystemMenu | kModalFrame,
              kControls};

}  // namespace

const DialogTemplate& HeadphonesDialogTemplate()
{
    return kTemplate;
}

}  // namespace tavolen::res

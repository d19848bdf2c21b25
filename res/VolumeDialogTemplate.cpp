// IDD_VOLUME: the speaker volume dialog. No system menu, so the title bar has no close box; the
// finish button comes first and takes the focus, while the sample button is the default button.

#include "res/DialogTemplate.h"
#include "res/ResourceIds.h"
#include "res/Strings.h"

namespace tavolen::res {
namespace {

using namespace text;
constexpr unsigned kLabel = kVisible | kGroup;

constexpr ControlTemplate kControls[] = {
    {IDOK, ControlKind::PushButton, kVolumeFinish, kVisible | kTabStop, {196, 153, 72, 20}},
    {IDC_VOLUME_EDIT, ControlKind::Edit, "", kVisible | kTabStop | kBorder | kAutoHScroll, {23, 62, 28, 14}},
    {IDC_VOLUME_SLIDER, ControlKind::Slider, kSliderText, kVisible | kTabStop | kAutoTicks, {82, 49, 152, 26}},
    {IDC_PLAY_SAMPLE, ControlKind::DefPushButton, kPlaySample, kVisible | kTabStop, {173, 101, 88, 20}},
    {IDCANCEL, ControlKind::PushButton, kCancel, kTabStop, {14, 89, 50, 14}},
    {IDC_STATIC, ControlKind::Static, kVolumeInstruction, kLabel | kNoWrap, {18, 26, 226, 14}},
    {IDC_STATIC, ControlKind::Static, kVolumeCurrent, kLabel, {17, 48, 56, 12}},
    {IDC_STATIC, ControlKind::Static, kPercent0, kLabel, {85, 76, 14, 15}},
    {IDC_STATIC, ControlKind::Static, kPercent100, kLabel, {221, 76, 25, 15}},
    // One unit lower than the other two labels.
    {IDC_STATIC, ControlKind::Static, kPercent50, kLabel, {153, 77, 25, 15}},
    {IDC_STATIC, ControlKind::GroupBox, kVolumeGroup, kVisible, {7, 7, 261, 141}},
    {IDC_STATIC, ControlKind::Static, kPercentSign, kLabel, {55, 65, 15, 13}},
};

constexpr DialogTemplate kTemplate{IDD_VOLUME, "", 275, 180, "ＭＳ Ｐゴシック", 9, kCaption | kModalFrame, kControls};

}  // namespace

const DialogTemplate& VolumeDialogTemplate()
{
    return kTemplate;
}

}  // namespace tavolen::res

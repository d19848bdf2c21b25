// IDD_TONE_FILE: preview and save a two-second tone. The exit button is deliberately not the
// default button, so Enter in the frequency box does not close the dialog.

#include "res/DialogTemplate.h"
#include "res/ResourceIds.h"
#include "res/Strings.h"

namespace tavolen::res {
namespace {

using namespace text;
constexpr unsigned kButton = kVisible | kTabStop;

constexpr ControlTemplate kControls[] = {
    {IDC_TONE_FREQ, ControlKind::Edit, "", kVisible | kBorder | kTabStop | kAutoHScroll, {38, 9, 40, 15}},
    {IDC_TONE_FADE, ControlKind::CheckBox, kToneFade, kButton, {39, 34, 109, 16}},
    {IDC_TONE_PREVIEW, ControlKind::PushButton, kTonePreview, kButton, {49, 55, 47, 18}},
    {IDC_TONE_SAVE, ControlKind::PushButton, kToneSave, kButton, {99, 55, 81, 18}},
    {IDOK, ControlKind::PushButton, kExit, kButton, {119, 77, 61, 18}},
    {IDCANCEL, ControlKind::PushButton, kCancel, kTabStop, {7, 81, 50, 14}},
    {IDC_STATIC, ControlKind::Static, kToneFrequencyLabel, kVisible | kGroup, {7, 12, 29, 11}},
    {IDC_STATIC, ControlKind::Static, kToneHz, kVisible | kGroup, {82, 13, 29, 11}},
};

constexpr DialogTemplate kTemplate{
    IDD_TONE_FILE, kToneFileCaption, 187, 102, "ＭＳ Ｐゴシック", 9, kCaption | kSystemMenu | kModalFrame, kControls};

}  // namespace

const DialogTemplate& ToneFileDialogTemplate()
{
    return kTemplate;
}

}  // namespace tavolen::res

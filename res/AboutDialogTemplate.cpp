// IDD_ABOUT: name, version, the two icons, the maker's notice and web button. No cancel button.

#include "res/DialogTemplate.h"
#include "res/ResourceIds.h"
#include "res/Strings.h"
#include "res/WebAddress.h"

namespace tavolen::res {
namespace {

using namespace text;

// Tab goes from the web button to OK and then to the version text, which is read-only but still a
// tab stop, so the keyboard can reach it.
constexpr ControlTemplate kControls[] = {
    {IDC_WEB_LINK, ControlKind::PushButton, kWebAddress, kVisible | kTabStop, {32, 56, 92, 15}},
    {IDOK, ControlKind::DefPushButton, kOk, kVisible | kGroup | kTabStop, {174, 55, 50, 16}},
    {IDC_STATIC, ControlKind::Icon, "", kVisible, {7, 36, 20, 20}, IDI_APP},
    {IDC_STATIC, ControlKind::Static, kAboutNotice, kVisible | kGroup, {65, 26, 119, 8}},
    {IDC_VERSION_TEXT, ControlKind::Edit, "", kVisible | kReadOnly | kAutoHScroll | kTabStop, {34, 8, 191, 13}},
    {IDC_STATIC, ControlKind::Icon, "", kVisible, {7, 7, 20, 20}, IDI_SMALL},
};

// The size must hold the controls: the version text ends at 34 + 191 = 225 across, OK at 55 + 16 =
// 71 down.
constexpr DialogTemplate
    kTemplate{IDD_ABOUT, kAboutCaption, 231, 78, "ＭＳ Ｐゴシック", 9, kCaption | kSystemMenu | kModalFrame, kControls};

}  // namespace

const DialogTemplate& AboutDialogTemplate()
{
    return kTemplate;
}

}  // namespace tavolen::res

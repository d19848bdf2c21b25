/*
 * Picks the translated text for a failed save and shows it in a stop box; a successful save is
 * filtered out before any text is chosen.
 */
#include "ui/SaveMessages.h"

#include <wx/string.h>

#include "res/Strings.h"
#include "ui/InterfaceLanguage.h"
#include "ui/MessageBox.h"

namespace tavolen::ui {
namespace {

wxString SaveFailureText(forms::SaveResult result, const std::string& path)
{
    switch (result) {
    case forms::SaveResult::Saved: break;
    case forms::SaveResult::CannotCreate: return Tr(res::text::kToneCannotOpen);
    case forms::SaveResult::FolderLocked:
        // The folder is a byte string in the file system's encoding, so wxConvFileName decodes it
        // for display.
        return wxString::Format(Tr(res::text::kSaveFolderLockedFormat),
                                wxString(forms::SaveFolder(path).c_str(), *wxConvFileName));
    case forms::SaveResult::WriteFailed: return Tr(res::text::kWriteFailed);
    }
    // Reached for Saved, which ShowSaveFailure does not pass on.
    return {};
}

}  // namespace

void ShowSaveFailure(wxWindow* parent, forms::SaveResult result, const std::string& path)
{
    if (result != forms::SaveResult::Saved)
        ShowNotice(parent, Notice::Stop, SaveFailureText(result, path));
}

}  // namespace tavolen::ui

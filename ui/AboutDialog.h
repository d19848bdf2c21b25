#pragma once
// The about box: name and version, the two icons, the maker's notice and a button that opens the
// maker's web page.

#include "ui/TemplateDialog.h"

namespace tavolen::ui {

class CAboutDialog : public CTemplateDialog {
public:
    explicit CAboutDialog(wxWindow* parent = nullptr);

protected:
    bool OnInitDialog() override;

private:
    void FitWebButton();
    void OnWebLink(wxCommandEvent& event);

    wxDECLARE_EVENT_TABLE();
};

}  // namespace tavolen::ui

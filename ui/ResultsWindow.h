#pragma once
// The results window: the picture of the run (ui/RunPlot.h), resizable, redrawn whenever the main
// window hands it the run again (after every answer while it is open), and saved as PNG or SVG
// through the same replacing write as the WAVE file. It stays open beside the main window; the keys
// typed into it reach the main window, but Esc closes this window alone.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <wx/filedlg.h>
#include <wx/frame.h>

#include "forms/SafeFile.h"
#include "ui/RunPlot.h"
#include "ui/SaveAs.h"

namespace tavolen::ui {

class CResultsWindow : public wxFrame {
public:
    explicit CResultsWindow(wxWindow* parent);

    void SetRun(RunPlotData data);
    const RunPlotData& Run() const { return m_data; }

    // The picture at `size` as the bytes of a PNG or an SVG file, in the light style (a file
    // outlives the theme it was made in).
    static std::vector<std::uint8_t> RenderPng(const RunPlotData& data, wxSize size);
    static std::vector<std::uint8_t> RenderSvg(const RunPlotData& data, wxSize size);

    // Runs the save dialog and gives the chosen path, or "" when cancelled; tests replace it.
    SaveDialogRunner m_runSaveDialog;

private:
    void OnSavePng(wxCommandEvent& event);
    void OnSaveSvg(wxCommandEvent& event);
    void OnClose(wxCommandEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void Save(const char* filter, const char* extension, bool svg);

    RunPlotData m_data;
    wxWindow* m_canvas = nullptr;

    wxDECLARE_EVENT_TABLE();
};

}  // namespace tavolen::ui

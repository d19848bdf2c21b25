/*
 * Shows the plot of a run in a frame of its own and saves it as PNG or SVG. SetRun replaces the
 * stored data and repaints the canvas, which reads that data by reference. Saving asks for a path,
 * renders the same data off screen at the canvas's current size, and passes the finished bytes to
 * the replacing write. Both renderers return an empty vector on failure, which Save reports as a
 * failed write.
 */
#include "ui/ResultsWindow.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

#include <gtk/gtk.h>
#include <unistd.h>

#include <wx/button.h>
#include <wx/dcbuffer.h>
#include <wx/dcgraph.h>
#include <wx/dcmemory.h>
#include <wx/dcsvg.h>
#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include "res/ResourceIds.h"
#include "res/Strings.h"
#include "ui/InterfaceLanguage.h"
#include "ui/MessageBox.h"
#include "ui/SaveAs.h"
#include "ui/SaveMessages.h"

namespace tavolen::ui {
namespace {

using namespace res;

const wxSize kInitialCanvas(640, 400);
const wxSize kSmallestCanvas(320, 200);

// Repaints the whole picture at every size change, anti-aliased through wxGraphicsContext.
class PlotCanvas : public wxWindow {
public:
    PlotCanvas(wxWindow* parent, const RunPlotData& data)
        : wxWindow(parent, wxID_ANY),
          m_data(data)
    {
        // wxAutoBufferedPaintDC requires this style; it also stops the background being erased
        // before each paint, which would flicker.
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        SetMinSize(kSmallestCanvas);
        SetInitialSize(kInitialCanvas);
        Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
            wxAutoBufferedPaintDC paint(this);
            // Declared after the buffered DC, so it is destroyed first and its drawing is complete
            // when the buffer is copied to the window.
            wxGCDC dc(paint);
            DrawRunPlot(dc, GetClientSize(), m_data, PlotStyle::FromSystem());
        });
        Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
            // The plot is scaled to the window, so a new size invalidates all of it and not just
            // the newly exposed strip.
            Refresh(false);
            event.Skip();
        });
    }

private:
    // Refers to the frame's own m_data, so SetRun has only to assign there and refresh.
    const RunPlotData& m_data;
};

}  // namespace

wxBEGIN_EVENT_TABLE(CResultsWindow, wxFrame)
    EVT_BUTTON(IDC_RESULTS_SAVE_PNG, CResultsWindow::OnSavePng)
    EVT_BUTTON(IDC_RESULTS_SAVE_SVG, CResultsWindow::OnSaveSvg)
    EVT_BUTTON(IDC_RESULTS_CLOSE, CResultsWindow::OnClose)
    EVT_CHAR_HOOK(CResultsWindow::OnCharHook)
wxEND_EVENT_TABLE()

CResultsWindow::CResultsWindow(wxWindow* parent)
    : wxFrame(parent, wxID_ANY, Tr(text::kResultsTitle), wxDefaultPosition, wxDefaultSize,
              wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT),
      m_runSaveDialog(RunSaveDialog)
{
    auto* panel = new wxPanel(this);
    m_canvas = new PlotCanvas(panel, m_data);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(panel, IDC_RESULTS_SAVE_PNG, Tr(text::kResultsSavePng)), 0, wxRIGHT, 6);
    buttons->Add(new wxButton(panel, IDC_RESULTS_SAVE_SVG, Tr(text::kResultsSaveSvg)), 0, wxRIGHT, 6);
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(panel, IDC_RESULTS_CLOSE, Tr(text::kResultsClose)));
    auto* column = new wxBoxSizer(wxVERTICAL);
    // Proportion 1 gives the canvas all the extra height; the button row keeps its own.
    column->Add(m_canvas, 1, wxEXPAND);
    column->Add(buttons, 0, wxEXPAND | wxALL, 6);
    panel->SetSizer(column);
    // Fits the frame to the sizer and makes the sizer's minimum, canvas and buttons together, the
    // smallest size of the frame.
    column->SetSizeHints(this);

    // The main window runs modally for the program's whole life, and GTK keeps input from every
    // other window of its group while it does: in a group of its own this one stays usable.
    GtkWindowGroup* group = gtk_window_group_new();
    gtk_window_group_add_window(group, GTK_WINDOW(GetHandle()));
    // The window holds its own reference to the group, so the one from gtk_window_group_new is
    // dropped here.
    g_object_unref(group);
}

void CResultsWindow::SetRun(RunPlotData data)
{
    m_data = std::move(data);
    m_canvas->Refresh(false);
    // Paints at once where the platform allows it instead of waiting for the event loop.
    m_canvas->Update();
}

std::vector<std::uint8_t> CResultsWindow::RenderPng(const RunPlotData& data, wxSize size)
{
    wxBitmap bitmap(size, 24);
    {
        // The inner block destroys both DCs before the bitmap is converted: the graphics context
        // must have flushed its drawing, and the bitmap must no longer be selected into a DC.
        wxMemoryDC memory(bitmap);
        wxGCDC dc(memory);
        DrawRunPlot(dc, size, data, PlotStyle::Light());
    }
    // Registered only when absent, since this runs at every save; wxImage takes ownership of the
    // handler.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    wxMemoryOutputStream out;
    if (!bitmap.ConvertToImage().SaveFile(out, wxBITMAP_TYPE_PNG))
        return {};
    std::vector<std::uint8_t> bytes(out.GetSize());
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

std::vector<std::uint8_t> CResultsWindow::RenderSvg(const RunPlotData& data, wxSize size)
{
    // The SVG context writes its file itself, when it goes: into a private folder, from which the
    // bytes are read for the replacing write.
    std::string folder = (std::filesystem::temp_directory_path() / "tavolen-svg-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so afterwards the string holds the name of the
    // folder it made.
    if (!mkdtemp(folder.data()))
        return {};
    const std::filesystem::path file = std::filesystem::path(folder) / "plot.svg";
    {
        wxSVGFileDC dc(file.string(), size.x, size.y);
        DrawRunPlot(dc, size, data, PlotStyle::Light());
    }
    std::vector<std::uint8_t> bytes;
    {
        std::ifstream in(file, std::ios::binary);
        // If the file could not be opened, this leaves the vector empty, which the caller takes as
        // failure.
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::error_code ignored;
    // The error_code overload reports instead of throwing, so a folder that cannot be removed does
    // not lose the bytes already read.
    std::filesystem::remove_all(folder, ignored);
    return bytes;
}

void CResultsWindow::OnSavePng(wxCommandEvent&)
{
    Save(text::kResultsPngFilter, "png", false);
}

void CResultsWindow::OnSaveSvg(wxCommandEvent&)
{
    Save(text::kResultsSvgFilter, "svg", true);
}

void CResultsWindow::OnClose(wxCommandEvent&)
{
    Close();
}

void CResultsWindow::OnCharHook(wxKeyEvent& event)
{
    // Every other key goes on to the main window, whose keys keep running the check from here;
    // its Esc would end the program.
    if (event.GetKeyCode() == WXK_ESCAPE && event.GetModifiers() == wxMOD_NONE) {
        Close();
        return;
    }
    event.Skip();
}

void CResultsWindow::Save(const char* filter, const char* extension, bool svg)
{
    const wxString path = AskSavePath(this, {text::kToneSaveTitle, filter, extension, wxString()}, m_runSaveDialog);
    if (path.empty())
        return;
    // Taken after the dialog has closed, so the file gets the proportions the canvas has at that
    // moment.
    const wxSize size = m_canvas->GetClientSize();
    const std::vector<std::uint8_t> bytes = svg ? RenderSvg(m_data, size) : RenderPng(m_data, size);
    const std::string file(path.fn_str());
    // Empty output never reaches the replacing write, so a failed rendering cannot replace an
    // existing file with an empty one.
    const forms::SaveResult result = bytes.empty() ? forms::SaveResult::WriteFailed
                                                   : forms::SaveFileReplacing(file, bytes);
    ShowSaveFailure(this, result, file);
}

}  // namespace tavolen::ui

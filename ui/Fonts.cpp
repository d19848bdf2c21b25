#include "ui/Fonts.h"

#include <wx/fontenum.h>

namespace tavolen::ui {
namespace {

wxFont MakeFont(double points, const wxString& face, wxFontFamily family)
{
    wxFontInfo info(points);
    info.Family(family);
    if (!face.empty())
        info.FaceName(face);
    return wxFont(info);
}

}  // namespace

wxString FirstInstalledFace(std::initializer_list<const char*> faces)
{
    // wxFont accepts a face that is not installed and echoes its name back, so ask fontconfig.
    for (const char* face : faces) {
        const wxString name = wxString::FromUTF8(face);
        if (wxFontEnumerator::IsValidFacename(name))
            return name;
    }
    return {};
}

wxFont DialogFont()
{
    static const wxString face =
        FirstInstalledFace({"ＭＳ Ｐゴシック", "MS PGothic", "IPAPGothic", "IPAexGothic", "Noto Sans CJK JP",
                            "VL PGothic", "TakaoPGothic"});
    return MakeFont(9, face, wxFONTFAMILY_SWISS);
}

wxFont PanelFont()
{
    static const wxString face = FirstInstalledFace({"Arial", "Liberation Sans"});
    return MakeFont(22, face, wxFONTFAMILY_SWISS);
}

wxFont WarningFont()
{
    static const wxString face =
        FirstInstalledFace({"ＭＳ ゴシック", "MS Gothic", "IPAGothic", "Noto Sans Mono CJK JP", "VL Gothic", "TakaoGothic"});
    return MakeFont(10.5, face, wxFONTFAMILY_TELETYPE);
}

}  // namespace tavolen::ui

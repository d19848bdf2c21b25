#include "ui/Fonts.h"

#include <memory>

#include <fontconfig/fontconfig.h>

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

struct PatternFree {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct ObjectSetFree {
    void operator()(FcObjectSet* s) const { FcObjectSetDestroy(s); }
};
struct FontSetFree {
    void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};

// Whether an installed font carries `face` among its family names. A font has a name in each
// language it was given one in ("IPAPGothic" and "IPA Pゴシック"); a family list through the
// toolkit offers only the one of the user's language, so under a Japanese locale the Latin name
// would seem missing. Fontconfig compares the pattern's family with every name of every font.
bool HasFamilyName(const char* face)
{
    const std::unique_ptr<FcPattern, PatternFree> pattern(FcPatternCreate());
    if (!pattern || !FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(face)))
        return false;
    const std::unique_ptr<FcObjectSet, ObjectSetFree> objects(FcObjectSetBuild(FC_FAMILY, FC_FAMILYLANG, nullptr));
    const std::unique_ptr<FcFontSet, FontSetFree> fonts(FcFontList(nullptr, pattern.get(), objects.get()));
    return fonts && fonts->nfont > 0;
}

}  // namespace

wxString FirstInstalledFace(std::initializer_list<const char*> faces)
{
    // wxFont accepts a face that is not installed and echoes its name back, so ask fontconfig.
    // The name is given on as listed, so every locale gets the same face under the same name.
    for (const char* face : faces) {
        if (HasFamilyName(face))
            return wxString::FromUTF8(face);
    }
    return {};
}

wxFont DialogFont()
{
    static const wxString face = FirstInstalledFace({"ＭＳ Ｐゴシック", "MS PGothic", "IPAPGothic", "IPAexGothic",
                                                     "Noto Sans CJK JP", "VL PGothic", "TakaoPGothic"});
    return MakeFont(9, face, wxFONTFAMILY_SWISS);
}

wxFont PanelFont()
{
    static const wxString face = FirstInstalledFace({"Arial", "Liberation Sans"});
    return MakeFont(22, face, wxFONTFAMILY_SWISS);
}

wxFont WarningFont()
{
    static const wxString face = FirstInstalledFace(
        {"ＭＳ ゴシック", "MS Gothic", "IPAGothic", "Noto Sans Mono CJK JP", "VL Gothic", "TakaoGothic"});
    return MakeFont(10.5, face, wxFONTFAMILY_TELETYPE);
}

}  // namespace tavolen::ui

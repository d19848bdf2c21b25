#include "ui/InterfaceLanguage.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include <wx/filename.h>
#include <wx/translation.h>
#include <wx/uilocale.h>

#include "res/InstallLayout.h"

namespace tavolen::ui {
namespace {

std::string& ChosenLanguage()
{
    static std::string language;
    return language;
}

// The English catalog, for the texts a translation leaves out.
std::unique_ptr<wxTranslations>& EnglishCatalog()
{
    static std::unique_ptr<wxTranslations> english;
    return english;
}

std::string Variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// "de_AT.UTF-8@euro" -> "de_AT".
std::string WithoutCodesetAndModifier(const std::string& name)
{
    return name.substr(0, name.find_first_of(".@"));
}

bool IsCLocale(const std::string& name)
{
    return name.empty() || name == "C" || name == "POSIX" || name.rfind("C.", 0) == 0;
}

}  // namespace

std::string LocaleDirOf(const wxString& executablePath)
{
    wxFileName dir(wxFileName(executablePath).GetPath() + "/" + wxString::FromUTF8(res::kLocaleDirFromBinDir), "");
    dir.Normalize(wxPATH_NORM_DOTS);
    return dir.GetPath().utf8_string();
}

bool IsMessageIdLanguage(const std::string& language)
{
    return language.empty() || language == "ja";
}

std::string ChooseInterfaceLanguage(const LocaleEnvironment& env,
                                    const std::function<bool(const std::string& name)>& hasCatalog)
{
    // The messages locale, as setlocale(LC_MESSAGES, "") would pick it. Like gettext, LANGUAGE
    // counts only when that locale is not C.
    const std::string& locale = !env.lcAll.empty() ? env.lcAll : !env.lcMessages.empty() ? env.lcMessages : env.lang;
    if (IsCLocale(locale))
        return "";

    const std::string wanted = env.language.empty() ? locale : env.language + ":" + locale;
    for (std::size_t start = 0; start <= wanted.size();) {
        const std::size_t end = std::min(wanted.find(':', start), wanted.size());
        const std::string name = WithoutCodesetAndModifier(wanted.substr(start, end - start));
        start = end + 1;
        if (name.empty() || IsCLocale(name))
            continue;
        const std::string base = name.substr(0, name.find('_'));
        if (base == "ja")
            return "ja";
        if (hasCatalog(name))
            return name;
        if (base != name && hasCatalog(base))
            return base;
    }
    return kFallbackLanguage;
}

std::string UseInterfaceLanguage(const wxString& executablePath)
{
    // GTK translates its own dialogs (the file dialog) with the process locale, which wx leaves at
    // C unless asked. The numbers the program reads and writes are locale-independent already.
    wxUILocale::UseDefault();

    const std::string dir = LocaleDirOf(executablePath);
    const auto hasCatalog = [&dir](const std::string& name) {
        return wxFileName::FileExists(wxString::FromUTF8(dir + "/" + name + "/LC_MESSAGES/" + kCatalogDomain + ".mo"));
    };
    const std::string language = ChooseInterfaceLanguage({Variable("LC_ALL"), Variable("LC_MESSAGES"), Variable("LANG"),
                                                          Variable("LANGUAGE")},
                                                         hasCatalog);
    UseCatalogs(dir, language);
    return language;
}

void UseCatalogs(const std::string& localeDir, const std::string& language)
{
    ChosenLanguage() = language;
    EnglishCatalog().reset();
    if (language.empty()) {
        wxTranslations::Set(nullptr);
        return;
    }
    // The language is set explicitly: wx's own choice would take the message ids' language for C
    // and would not fall back to English for a language without a catalog.
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(wxString::FromUTF8(localeDir));
    auto* translations = new wxTranslations;
    wxTranslations::Set(translations);
    translations->SetLanguage(wxString::FromUTF8(language));
    translations->AddStdCatalog();  // wx's own words, where installed
    if (IsMessageIdLanguage(language))
        return;
    translations->AddCatalog(kCatalogDomain, wxLANGUAGE_JAPANESE);
    if (language != kFallbackLanguage) {
        auto english = std::make_unique<wxTranslations>();
        english->SetLanguage(kFallbackLanguage);
        if (english->AddCatalog(kCatalogDomain, wxLANGUAGE_JAPANESE))
            EnglishCatalog() = std::move(english);
    }
}

const std::string& InterfaceLanguage()
{
    return ChosenLanguage();
}

wxString Tr(const char* text)
{
    const wxString id = wxString::FromUTF8(text ? text : "");
    if (id.empty())
        return id;  // an empty id would fetch the catalog's header
    if (const wxTranslations* translations = wxTranslations::Get()) {
        if (const wxString* translated = translations->GetTranslatedString(id, kCatalogDomain))
            return *translated;
    }
    // A catalog that is not complete yet shows English, not Japanese, where it has nothing.
    if (const auto& english = EnglishCatalog()) {
        if (const wxString* translated = english->GetTranslatedString(id, kCatalogDomain))
            return *translated;
    }
    return id;
}

}  // namespace tavolen::ui

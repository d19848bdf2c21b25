#pragma once
// The language the windows speak. The texts of res/Strings.h are Japanese and are the message ids
// of GNU gettext catalogs (po/, installed as <prefix>/share/locale/LANG/LC_MESSAGES/tavolen.mo).
// Under a Japanese locale, and under C or POSIX, the windows show those texts as they are; under
// any other language they show that language's catalog, or English when it has none.

#include <functional>
#include <string>

#include <wx/string.h>

namespace tavolen::ui {

inline constexpr char kCatalogDomain[] = "tavolen";
inline constexpr char kFallbackLanguage[] = "en";

// The locale variables of the environment, as gettext reads them.
struct LocaleEnvironment {
    std::string lcAll, lcMessages, lang, language;
};

// The interface language for an environment: "" under C or POSIX, "ja" for Japanese, else the
// first of the user's languages (LANGUAGE, then the messages locale) for which `hasCatalog` is
// true, tried as "de_AT" and then "de", and kFallbackLanguage when none is.
std::string ChooseInterfaceLanguage(const LocaleEnvironment& environment,
                                    const std::function<bool(const std::string& name)>& hasCatalog);

// True for "" (C or POSIX) and "ja": the texts are the message ids themselves.
bool IsMessageIdLanguage(const std::string& language);

// The locale folder that belongs to the program at `executablePath` (<prefix>/share/locale).
std::string LocaleDirOf(const wxString& executablePath);

// Sets the user's locale, so that GTK's own dialogs follow it, chooses the interface language and
// loads its catalog from the locale folder that belongs to the program at `executablePath`.
// Returns the language, as InterfaceLanguage() does afterwards.
std::string UseInterfaceLanguage(const wxString& executablePath);

// Loads the catalog of `language` (as ChooseInterfaceLanguage gives it) from `localeDir`, and the
// English one beside it for the texts it lacks; "" removes every catalog.
void UseCatalogs(const std::string& localeDir, const std::string& language);

// The language chosen by UseInterfaceLanguage or UseCatalogs; "" before either.
const std::string& InterfaceLanguage();

// The text of a res/Strings.h entry (UTF-8) in the interface language; English where that
// language's catalog has no translation of it, and the Japanese text where neither has one.
wxString Tr(const char* text);

}  // namespace tavolen::ui

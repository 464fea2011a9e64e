// The desktop's system language, read from the locale variables the way gettext-based programs
// read them, and named as the game's string tables name languages ("German", "Portuguese(BR)").
#pragma once

#include <string>

namespace unbroken {

struct LocaleVariables {
    std::string language;    // LANGUAGE: a colon-separated priority list ("de_AT:de:en")
    std::string lcAll;       // LC_ALL
    std::string lcMessages;  // LC_MESSAGES
    std::string lang;        // LANG
};

class SystemLanguage {
  public:
    // The language of the first entry the game has a table for. LC_ALL, then LC_MESSAGES, then
    // LANG choose the locale; LANGUAGE's list is honoured unless that locale is unset, "C" or
    // "POSIX", as gettext does. Those locales, or only unknown languages, give "English".
    static std::string FromVariables(const LocaleVariables& variables);
    // The same for this process's environment.
    static std::string FromEnvironment();
    // One locale name ("pt_BR.UTF-8", "zh-Hant", "es_419") as a language name; empty when the
    // game has no table for it.
    static std::string Name(const std::string& locale);
};

}  // namespace unbroken

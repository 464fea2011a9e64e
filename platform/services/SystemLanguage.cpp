// Locale names to the game's language names.
#include "platform/services/SystemLanguage.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <set>
#include <string_view>

namespace unbroken {
namespace {

// Turns locale settings into one language name. FromEnvironment gathers the variables,
// FromVariables finds the deciding locale and walks the priority list, and Name translates each
// candidate, where an empty result moves the search on. Name lower-cases its text first, and the
// region and script helpers rely on that.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Latin American Spanish: every Spanish-speaking country of the Americas, and UN M.49's 419.
bool IsLatinAmerica(const std::string& region) {
    static const std::set<std::string> regions = {"419", "ar", "bo", "cl", "co", "cr", "cu",
                                                  "do",  "ec", "gt", "hn", "mx", "ni", "pa",
                                                  "pe",  "pr", "py", "sv", "us", "uy", "ve"};
    return regions.count(region) > 0;
}

// Chinese written in traditional characters: by script, else by region.
bool IsTraditionalChinese(const std::string& region, const std::string& script) {
    // A given script outweighs the region: zh-Hans-HK is simplified, while zh_HK without a script
    // is traditional.
    if (!script.empty()) return script == "hant";
    return region == "tw" || region == "hk" || region == "mo";
}

// An unset variable reads as empty, because a string must not be built from a null pointer.
std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

std::string SystemLanguage::Name(const std::string& locale) {
    // language[_territory][.codeset][@modifier]; browsers and some desktops write '-' for '_'.
    std::string text = Lower(locale.substr(0, locale.find_first_of(".@")));
    std::replace(text.begin(), text.end(), '-', '_');
    const auto first = text.find('_');
    const std::string language = text.substr(0, first);
    std::string region, script;
    if (first != std::string::npos) {
        std::string_view rest(text);
        rest.remove_prefix(first + 1);
        // Parts of four characters are scripts and the others regions. "zh-Hant-TW" has become
        // "zh_hant_tw", so "hant" goes to script and "tw" to region. A later part of the same kind
        // replaces the earlier one.
        while (!rest.empty()) {
            const auto end = rest.find('_');
            const std::string part(rest.substr(0, end));
            (part.size() == 4 ? script : region) = part;
            if (end == std::string_view::npos) break;
            rest.remove_prefix(end + 1);
        }
    }
    if (language == "es") return IsLatinAmerica(region) ? "Spanish(LATAM)" : "Spanish";
    if (language == "pt") return region == "br" ? "Portuguese(BR)" : "Portuguese";
    if (language == "zh")
        return IsTraditionalChinese(region, script) ? "ChineseTraditional" : "ChineseSimplified";
    // These languages have one name whatever the region; "in" is the older code for Indonesian.
    static const std::pair<const char*, const char*> names[] = {
        {"en", "English"},    {"ru", "Russian"},    {"de", "German"},     {"fr", "French"},
        {"ko", "Korean"},     {"ja", "Japanese"},   {"it", "Italian"},    {"th", "Thai"},
        {"id", "Indonesian"}, {"in", "Indonesian"}, {"vi", "Vietnamese"}, {"pl", "Polish"},
        {"tr", "Turkish"}};
    for (const auto& [code, name] : names)
        if (language == code) return name;
    return "";
}

std::string SystemLanguage::FromVariables(const LocaleVariables& variables) {
    const std::string& locale = !variables.lcAll.empty()        ? variables.lcAll
                                : !variables.lcMessages.empty() ? variables.lcMessages
                                                                : variables.lang;
    // The codeset is cut off first, so "C.UTF-8" counts as "C".
    const std::string base = locale.substr(0, locale.find_first_of(".@"));
    if (base.empty() || base == "C" || base == "POSIX") return "English";
    std::string_view list(variables.language);
    while (!list.empty()) {
        const auto end = list.find(':');
        const std::string entry(list.substr(0, end));
        // With "xx:de_AT:en" the first entry gives nothing and the second gives "German". Empty
        // entries are passed over in the same way.
        if (auto name = Name(entry); !name.empty()) return name;
        if (end == std::string_view::npos) break;
        list.remove_prefix(end + 1);
    }
    // Reached when the list is empty or holds no known language: "xx" with a locale of "fr_FR"
    // still gives "French".
    if (auto name = Name(locale); !name.empty()) return name;
    return "English";
}

std::string SystemLanguage::FromEnvironment() {
    return FromVariables(
        {Variable("LANGUAGE"), Variable("LC_ALL"), Variable("LC_MESSAGES"), Variable("LANG")});
}

}  // namespace unbroken

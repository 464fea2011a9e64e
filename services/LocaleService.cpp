// String tables by language with the English fallback for blank entries.
#include "services/LocaleService.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <sstream>
#include <stdexcept>

#include "common/Platform.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "persistence/UserDBManager.h"
#include "persistence/UserTable.h"

namespace unbroken {
namespace {

// Loads string tables from JSON resources and resolves string ids to text in the current language.
// _defaultLocales holds the English table from the constructor on; _locales gathers the tables
// loaded since, and _currentTableIds names the ids of the latest one. SetLanguage loads a table,
// then notifies listeners and refreshes the registered text fields. It must run before lookups can
// find text, which Instance() sees to on first use.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

}  // namespace

std::unique_ptr<LocaleService>& LocaleService::Kept() {
    static std::unique_ptr<LocaleService> kept;
    return kept;
}

LocaleService* LocaleService::Instance() {
    auto& kept = Kept();
    if (!kept) {
        // The service is kept before the starting language is chosen so that handlers of the
        // first language change already find it.
        kept.reset(new LocaleService());
        kept->SetLanguage(StartingLanguage());
        engine::Log::Info("<color=yellow>LocaleService Run</color>");
    }
    return kept.get();
}

void LocaleService::Reset() {
    Kept().reset();
}

// The codes become part of the table's file name, so "ES-EU" and "ES_LA" must match their files
// exactly; the names are what SetLanguage accepts and PluralCategory compares.
const LocaleService::LanguageList& LocaleService::SupportedLanguages() {
    static const LanguageList languages = {
        {"English", "EN"},
        {"Russian", "RU"},
        {"German", "DE"},
        {"Spanish", "ES-EU"},
        {"French", "FR"},
        {"Spanish(LATAM)", "ES_LA"},
        {"Portuguese", "PT-EU"},
        {"Portuguese(BR)", "PT-BR"},
        {"Korean", "KO"},
        {"Japanese", "JA"},
        {"ChineseSimplified", "ZH-S"},
        {"ChineseTraditional", "ZH-T"},
        {"Italian", "IT"},
        {"Thai", "TH"},
        {"Indonesian", "ID"},
        {"Vietnamese", "VI"},
        {"Polish", "PL"},
        {"Turkish", "TR"},
    };
    return languages;
}

LocaleService::LocaleService() {
    if (!LoadTable("EN", _defaultLocales))
        throw std::runtime_error(
            "The English string table " +
            engine::Resources::FileFor(std::string(TablePathPrefix) + "EN", ".json") +
            " is missing or malformed");
    engine::Log::Info(std::string("Default Language changed: ") + DefaultLanguage);
}

// An unsupported system language needs no check here, since SetLanguage turns unknown names into
// English.
std::string LocaleService::StartingLanguage() {
    if (UserDBManager::user && UserDBManager::WasInited()) {
        const auto& stored = UserDBManager::user->Current().language;
        if (stored && !stored->empty()) return *stored;
    }
    return Platform::Current().systemLanguage;
}

bool LocaleService::LoadTable(const std::string& code, std::map<std::string, LocaleData>& table,
                              std::set<std::string>* ids) {
    const std::string path = TablePathPrefix + code;
    if (!engine::Resources::Exists(path, ".json")) return false;
    const auto load = engine::Resources::LoadJson(path);
    if (!load.value || !ReadTable(*load.value, table, ids)) {
        engine::Log::Error("String table " + load.file + " cannot be read: " +
                           (load.error.empty() ? "the top level is not an array" : load.error));
        return false;
    }
    return true;
}

// Merges into the table without clearing it, so ids absent from this JSON keep earlier text and a
// repeated id keeps its last entry. Elements without a string id are skipped.
bool LocaleService::ReadTable(const nlohmann::json& json, std::map<std::string, LocaleData>& table,
                              std::set<std::string>* ids) {
    if (!json.is_array()) return false;
    for (const auto& element : json) {
        if (!element.is_object()) continue;
        const auto id = element.find("id");
        if (id == element.end() || !id->is_string()) continue;
        const auto text = element.find("text");
        // A missing or null text becomes one space, which IsBlank accepts, so GetString then looks
        // for the English text; other non-string values are kept as JSON, 5 as "5".
        LocaleData data{id->get<std::string>(), " "};
        if (text != element.end() && !text->is_null())
            data.Text = text->is_string() ? text->get<std::string>() : text->dump();
        if (ids) ids->insert(data.LocaleId);
        table[data.LocaleId] = std::move(data);
    }
    return true;
}

std::optional<std::string> LocaleService::GetLanguageCode(const std::string& lang) const {
    for (const auto& [name, code] : SupportedLanguages())
        if (name == lang) return code;
    return std::nullopt;
}

std::pair<std::string, std::string> LocaleService::SetLanguage(
    const std::string& lang, const std::function<void()>& callback) {
    _currentLanguage = lang;
    std::string code;
    if (auto known = GetLanguageCode(lang)) {
        code = *known;
    } else {
        _currentLanguage = DefaultLanguage;
        code = "EN";
    }
    _currentTableIds.clear();
    // If the table cannot be loaded, the language, the code and the ids all switch to English
    // together, and the returned pair reports that instead of the request.
    if (!LoadTable(code, _locales, &_currentTableIds)) {
        _currentLanguage = DefaultLanguage;
        code = "EN";
        _currentTableIds.clear();
        LoadTable(code, _locales, &_currentTableIds);
    }
    // Listeners run once the table is in place but before the registered fields are recomputed;
    // the callback comes last, after both.
    onLanguageChanged.Invoke();
    engine::Log::Info("Language changed: " + lang + ", result: " + _currentLanguage);
    for (size_t i = 0; i < _localizedFieldAction.size();) {
        auto& [field, compute] = _localizedFieldAction[i];
        if (!field) {
            // Entries whose text element is gone are dropped here; i stays put because the next
            // entry has moved into this position.
            _localizedFieldAction.erase(_localizedFieldAction.begin() + static_cast<long>(i));
            continue;
        }
        field->text = compute();
        ++i;
    }
    if (callback) callback();
    return {_currentLanguage, code};
}

// An unknown id gives "[Error=id]", which is not blank, so the English table is consulted just for
// entries that exist but are blank.
std::string LocaleService::GetString(const std::string& localeId) const {
    std::string text = "[Error=" + localeId + "]";
    if (auto it = _locales.find(localeId); it != _locales.end()) text = it->second.Text;
    if (IsBlank(text))
        if (auto en = _defaultLocales.find(localeId); en != _defaultLocales.end())
            return en->second.Text;
    return text;
}

std::string LocaleService::GetString(const std::string& localeId, long long count) const {
    const std::string form = localeId + "_" + PluralCategory(_currentLanguage, count);
    // Asks _currentTableIds rather than _locales, which may still hold a plural form from a
    // language loaded earlier. For Russian, count 22 looks for the id plus "_few" and falls back
    // to the plain id when that form is not there.
    if (_currentTableIds.count(form) > 0) {
        const std::string text = GetString(form);
        if (!IsBlank(text)) return text;
    }
    return GetString(localeId);
}

std::string LocaleService::PluralCategory(const std::string& language, long long count) {
    // Negating as unsigned keeps the smallest long long from overflowing.
    const unsigned long long n = count < 0 ? 0ULL - static_cast<unsigned long long>(count) : count;
    const auto mod10 = n % 10, mod100 = n % 100;
    // Covers 2 to 4, 22 to 24 and so on but not 12 to 14: 23 is few, 112 is not. The number 21 is
    // "one" in Russian and "many" in Polish.
    const bool fewEnding = mod10 >= 2 && mod10 <= 4 && (mod100 < 12 || mod100 > 14);
    if (language == "Russian") {
        if (mod10 == 1 && mod100 != 11) return "one";
        return fewEnding ? "few" : "many";
    }
    if (language == "Polish") {
        if (n == 1) return "one";
        return fewEnding ? "few" : "many";
    }
    // Zero counts as singular in French and Brazilian Portuguese.
    if (language == "French" || language == "Portuguese(BR)") return n <= 1 ? "one" : "other";
    static const std::set<std::string> noPlural = {
        "Japanese", "Korean",     "ChineseSimplified", "ChineseTraditional",
        "Thai",     "Vietnamese", "Indonesian"};
    if (noPlural.count(language) > 0) return "other";
    return n == 1 ? "one" : "other";
}

// Splits as std::getline does: with ';', "a;;b" gives three parts with an empty middle one, "a;b;"
// gives two, and empty text none.
std::vector<std::string> LocaleService::GetStringArray(const std::string& localeId,
                                                       char delimiter) const {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(GetString(localeId));
    while (std::getline(in, part, delimiter)) parts.push_back(part);
    return parts;
}

bool LocaleService::IsContainsLocale(const std::string& localeId) const {
    return _locales.count(localeId) > 0;
}

// Changes memory only, and registered fields keep their text until the next language change; a
// table loaded later overwrites the value if it has the same id.
void LocaleService::SetString(const std::string& localeId, const std::string& value) {
    _locales[localeId] = LocaleData{localeId, value};
}

void LocaleService::AddLocalizedFieldAction(engine::Text& textField,
                                            std::function<std::string()> compute) {
    // Runs before compute is moved into the list below. The function is called again at each
    // language change while the element lives, so whatever it captures must last as long.
    textField.text = compute();
    _localizedFieldAction.emplace_back(engine::Ref<engine::Text>(textField), std::move(compute));
}

void LocaleService::PrintCharList() const {
    std::string characters;
    std::set<std::string> seen;
    for (const auto& [id, data] : _locales) {
        const std::string& text = data.Text;
        for (size_t i = 0; i < text.size();) {
            // Whole UTF-8 sequences, so that a character of any script is one entry.
            const auto lead = static_cast<unsigned char>(text[i]);
            // The lead byte gives the length: 0xD0 means 2, since 0xD0 >> 5 is 6. A stray byte
            // counts as 1, so the loop always moves on.
            const size_t length = lead < 0x80         ? 1
                                  : lead >> 5 == 0x6  ? 2
                                  : lead >> 4 == 0xE  ? 3
                                  : lead >> 3 == 0x1E ? 4
                                                      : 1;
            std::string character = text.substr(i, length);
            if (seen.insert(character).second) characters += character;
            i += length;
        }
    }
    engine::Log::Info(characters);
}

}  // namespace unbroken

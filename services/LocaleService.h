// The string tables: the current language's table and the English fallback, the supported
// languages and their file codes, lookups by string id and the language-change event. Created
// on first use through Instance(); reads the player's stored language, so the profile should be
// loaded before the first lookup.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "services/LocaleData.h"

namespace unbroken {

class LocaleService {
  public:
    static constexpr const char* DefaultLanguage = "English";
    static constexpr const char* TablePathPrefix = "Localization/text_";

    using LanguageList = std::vector<std::pair<std::string, std::string>>;
    using ComputedText = std::pair<engine::Ref<engine::Text>, std::function<std::string()>>;

    // The single service, made on first access. Throws std::runtime_error when the English
    // table cannot be read, as no text could be shown without it.
    static LocaleService* Instance();
    // The service when it has been made, else null; never makes it.
    static LocaleService* Existing() { return Kept().get(); }
    // Drops the service so that the next Instance() builds it again (tests, a new run).
    static void Reset();

    std::string GetString(const std::string& localeId) const;
    // The text of `localeId` for a count of things: the current table's entry
    // "<id>_<category>" for the language's plural category of `count` when it has one, else the
    // plain entry. A table writes only the forms its language needs; the plain entry is the
    // general form ("{0} keys", with "_one": "{0} key").
    std::string GetString(const std::string& localeId, long long count) const;
    // The plural category of a whole number in a language: "one", "few", "many" or "other",
    // after the common rules of each supported language; unknown languages use English's.
    static std::string PluralCategory(const std::string& language, long long count);
    std::vector<std::string> GetStringArray(const std::string& localeId,
                                            char delimiter = ';') const;
    bool IsContainsLocale(const std::string& localeId) const;
    // Loads a language's table over the current one; returns the language used and its code.
    std::pair<std::string, std::string> SetLanguage(const std::string& lang = DefaultLanguage,
                                                    const std::function<void()>& callback = {});
    // The file code of a supported language name; none for any other name.
    std::optional<std::string> GetLanguageCode(const std::string& lang) const;
    void SetString(const std::string& localeId, const std::string& value);
    // Registers a text computed by code; it is written at once and after every language change.
    void AddLocalizedFieldAction(engine::Text& textField, std::function<std::string()> compute);
    // Logs every distinct character of the current table's texts, for preparing font subsets.
    void PrintCharList() const;

    const std::string& CurrentLanguage() const { return _currentLanguage; }
    // The 18 languages in their cycle order, each with its file code.
    static const LanguageList& SupportedLanguages();
    const std::vector<ComputedText>& LocalizedFieldAction() const { return _localizedFieldAction; }

    // Adds or replaces the entries of a parsed table, and adds their ids to `ids` when given;
    // false when it is not an array. Entries without a text id are skipped.
    static bool ReadTable(const nlohmann::json& json, std::map<std::string, LocaleData>& table,
                          std::set<std::string>* ids = nullptr);

    engine::Event<> onLanguageChanged;

  private:
    LocaleService();
    static std::unique_ptr<LocaleService>& Kept();
    // Adds or replaces the entries of a table resource; false when it is missing or malformed.
    // `ids`, when given, receives the ids the resource holds.
    static bool LoadTable(const std::string& code, std::map<std::string, LocaleData>& table,
                          std::set<std::string>* ids = nullptr);
    static std::string StartingLanguage();

    std::map<std::string, LocaleData> _locales;
    std::map<std::string, LocaleData> _defaultLocales;
    // The ids of the current language's own table: entries left from an earlier language stay
    // in _locales, but a plural form is taken only from the language it belongs to.
    std::set<std::string> _currentTableIds;
    std::string _currentLanguage = DefaultLanguage;
    std::vector<ComputedText> _localizedFieldAction;
};

}  // namespace unbroken

// Localisation: languages and file codes, the fallbacks, computed texts and localised items;
// and the shipped string tables themselves.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>

#include "common/Platform.h"
#include "common/TextFormat.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "services/LegacyLocalizedItem.h"
#include "services/LocaleService.h"
#include "services/LocalizedItem.h"
#include "support/CaseName.h"
#include "support/TestFolder.h"

namespace unbroken::testing {
namespace {

// String tables written into a temporary assets folder.
class LocaleTest : public ::testing::Test {
  protected:
    // The service is created on the first Instance call and reads its tables from the resource
    // root. The root is therefore switched and any old service dropped here, and tests write
    // further tables before they first ask for the service or change language. An English table is
    // written by default because the service cannot start without one.
    void SetUp() override {
        folder = unbroken::testing::FreshTestFolder("locale");
        std::filesystem::create_directories(folder / "Localization");
        previousRoot = engine::Resources::Root();
        engine::Resources::SetRoot(folder.string());
        LocaleService::Reset();
        Platform::Current().systemLanguage = "English";
        Table("EN", R"([{"id": "play", "text": "Play"}, {"id": "level", "text": "Level {0}"},
                        {"id": "blank", "text": "Blank in English"}, {"id": "x", "text": "English x"},
                        {"id": "y", "text": "English y"}])");
    }
    // Drops the service before the root is restored and the folder removed, so the next test
    // cannot meet one filled from these temporary tables.
    void TearDown() override {
        LocaleService::Reset();
        engine::Resources::SetRoot(previousRoot);
        std::filesystem::remove_all(folder);
    }
    // Opening the stream truncates the file, so a test that writes "EN" again replaces the default
    // table completely. The temporary stream closes at the end of the statement, so the text is in
    // the file when the service reads it.
    void Table(const std::string& code, const std::string& json) {
        std::ofstream(folder / "Localization" / ("text_" + code + ".json")) << json;
    }

    std::filesystem::path folder;
    std::string previousRoot;
};

struct LanguageCase {
    const char* language;
    const char* resultLanguage;
    const char* resultCode;
};

// The fixture itself takes no parameters, so the parameter interface is added beside it; that lets
// plain tests and this table share one set-up.
class LanguageChoice : public LocaleTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(LanguageChoice, LoadsTheLanguageOrFallsBackToEnglish) {
    const auto& c = GetParam();
    // Two tables are usable and two are not. The French one is valid JSON but an object instead of
    // an array. The Russian one has a proper text, but 1e999 is too large for a double and the
    // JSON library rejects the whole file.
    Table("DE", R"([{"id": "play", "text": "Spielen"}])");
    Table("ES_LA", R"([{"id": "play", "text": "Jugar"}])");
    Table("FR", R"({"not": "an array"})");
    Table("RU", R"([{"id": "play", "text": "Играть", "weight": 1e999}])");
    engine::LogCapture log;
    auto* service = LocaleService::Instance();
    // Returns what was really chosen, not what was asked for. Asking for Dutch gives English and
    // EN, and the log line names both: "Language changed: Dutch, result: English".
    const auto [language, code] = service->SetLanguage(c.language);
    EXPECT_EQ(language, c.resultLanguage);
    EXPECT_EQ(code, c.resultCode);
    EXPECT_EQ(service->CurrentLanguage(), c.resultLanguage);
    EXPECT_TRUE(log.Contains(std::string("Language changed: ") + c.language +
                             ", result: " + c.resultLanguage));
}

// Google Test allows only letters, digits and underscores in case names, so a language such as
// "Spanish(LATAM)" has to go through CaseName.
INSTANTIATE_TEST_SUITE_P(
    Table, LanguageChoice,
    ::testing::Values(LanguageCase{"German", "German", "DE"},
                      LanguageCase{"Spanish(LATAM)", "Spanish(LATAM)", "ES_LA"},
                      LanguageCase{"Dutch", "English", "EN"},     // not supported
                      LanguageCase{"Italian", "English", "EN"},   // no file
                      LanguageCase{"French", "English", "EN"},    // unreadable file
                      LanguageCase{"Russian", "English", "EN"}),  // a number beyond a double
    [](const auto& info) { return CaseName(info.param.language); });

TEST_F(LocaleTest, StartsInTheSystemLanguageAndLogsTheStart) {
    Table("DE", R"([{"id": "play", "text": "Spielen"}])");
    // Must come before the first Instance call, since the start language is taken while the
    // service is created. The log still mentions English as the default, although the service ends
    // up in German.
    Platform::Current().systemLanguage = "German";
    engine::LogCapture log;
    auto* service = LocaleService::Instance();
    EXPECT_EQ(service->CurrentLanguage(), "German");
    EXPECT_EQ(service->GetString("play"), "Spielen");
    EXPECT_TRUE(log.Contains("Default Language changed: English"));
    EXPECT_TRUE(log.Contains("<color=yellow>LocaleService Run</color>"));
}

TEST_F(LocaleTest, UnsupportedSystemLanguageStartsInEnglish) {
    Platform::Current().systemLanguage = "Dutch";
    EXPECT_EQ(LocaleService::Instance()->CurrentLanguage(), "English");
    EXPECT_EQ(LocaleService::Instance()->GetString("play"), "Play");
}

TEST_F(LocaleTest, LookupFallbacks) {
    // Besides the entries looked up below, this table has one without an id, which must not keep
    // the rest from loading. A missing text and a null text are treated alike.
    Table("DE", R"([{"id": "play", "text": "Spielen"}, {"id": "blank", "text": "   "},
                    {"id": "x"}, {"id": "only_de", "text": null}, {"text": "no id"},
                    {"id": "play", "text": "Los"}])");
    Table("RU", R"([{"id": "play", "text": "Играть"}])");
    // Started in German, so the current table never held the English entries.
    Platform::Current().systemLanguage = "German";
    auto* service = LocaleService::Instance();
    struct Lookup {
        const char* id;
        const char* text;
    } lookups[] = {
        {"play", "Los"},                // a later entry replaces an earlier one
        {"blank", "Blank in English"},  // white space falls back to English
        {"x", "English x"},             // no text: one space, which falls back
        {"only_de", " "},               // no text and no English either
        {"y", "[Error=y]"},             // missing here, English does not fill in
        {"nowhere", "[Error=nowhere]"},
    };
    for (const auto& l : lookups) EXPECT_EQ(service->GetString(l.id), l.text) << l.id;
    // Only the current table counts: "y" exists in English alone and is absent, while "x" is
    // present even though its entry has no text.
    EXPECT_FALSE(service->IsContainsLocale("y"));
    EXPECT_TRUE(service->IsContainsLocale("x"));

    // The table is not emptied: what Russian lacks keeps its German text.
    service->SetLanguage("Russian");
    // Russian brings just "play", so that entry is overwritten. "blank" still has its German white
    // space and so falls back to English again, and "only_de" keeps its single space.
    EXPECT_EQ(service->GetString("play"), "Играть");
    EXPECT_EQ(service->GetString("blank"), "Blank in English");
    EXPECT_EQ(service->GetString("only_de"), " ");
}

// SetUp has written the English table, so it is removed first. The failed start must also leave no
// half-built service behind for Existing to return.
TEST_F(LocaleTest, MissingEnglishTableStopsTheService) {
    std::filesystem::remove(folder / "Localization" / "text_EN.json");
    EXPECT_THROW(LocaleService::Instance(), std::runtime_error);
    EXPECT_EQ(LocaleService::Existing(), nullptr);
}

TEST_F(LocaleTest, StringArraysSetStringAndLanguageCodes) {
    Table("EN", R"([{"id": "list", "text": "a;b;;c"}, {"id": "pair", "text": "1|2"}])");
    auto* service = LocaleService::Instance();
    // The default separator is a semicolon, and the empty part between two of them is kept, so
    // "a;b;;c" gives four entries.
    EXPECT_EQ(service->GetStringArray("list"), (std::vector<std::string>{"a", "b", "", "c"}));
    EXPECT_EQ(service->GetStringArray("pair", '|'), (std::vector<std::string>{"1", "2"}));
    service->SetString("list", "new");
    EXPECT_EQ(service->GetString("list"), "new");
    EXPECT_EQ(service->GetLanguageCode("Portuguese(BR)"), "PT-BR");
    // An unknown language has no code here, whereas SetLanguage would fall back to English.
    EXPECT_EQ(service->GetLanguageCode("Klingon"), std::nullopt);
    ASSERT_EQ(LocaleService::SupportedLanguages().size(), 18u);
    EXPECT_EQ(LocaleService::SupportedLanguages().front().first, "English");
    // Checks a position in the middle as well as both ends, so reordering the list fails here even
    // when its size stays 18.
    EXPECT_EQ(LocaleService::SupportedLanguages()[5].second, "ES_LA");
    EXPECT_EQ(LocaleService::SupportedLanguages().back().first, "Turkish");
}

TEST_F(LocaleTest, PrintCharListLogsEachCharacterOnce) {
    // The characters come out in order of first appearance across the entries: a, b, c from the
    // first, then é and d. In UTF-8 é takes two bytes, so splitting the text by bytes would break
    // it.
    Table("EN", R"([{"id": "a", "text": "abcab"}, {"id": "b", "text": "bédé"}])");
    auto* service = LocaleService::Instance();
    engine::LogCapture log;
    service->PrintCharList();
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "abcéd");
}

TEST_F(LocaleTest, ComputedTextsFollowTheLanguageAndDropDestroyedElements) {
    Table("DE", R"([{"id": "play", "text": "Spielen"}])");
    engine::Engine engine;
    auto* service = LocaleService::Instance();
    auto& kept = engine.SceneRoot().AddChild("Kept").AddComponent<engine::Text>();
    auto& gone = engine.SceneRoot().AddChild("Gone").AddComponent<engine::Text>();
    // Registering runs the function at once, which is why the kept text reads "Play?" before any
    // language change.
    service->AddLocalizedFieldAction(gone, [service] { return service->GetString("play") + "!"; });
    service->AddLocalizedFieldAction(kept, [service] { return service->GetString("play") + "?"; });
    EXPECT_EQ(kept.text, "Play?");
    gone.node().Destroy();
    // A frame runs so that the destruction has gone through before the language change walks the
    // registered texts. That change must skip the destroyed one and drop its entry, leaving one.
    engine.RunFrame(0.016f);
    service->SetLanguage("German");
    EXPECT_EQ(kept.text, "Spielen?");
    EXPECT_EQ(service->LocalizedFieldAction().size(), 1u);
}

TEST_F(LocaleTest, LocalizedItemFormatsAndFollowsLanguageChanges) {
    Table("DE", R"([{"id": "level", "text": "Stufe {0}"}])");
    engine::Engine engine;
    auto& node = engine.SceneRoot().AddChild("Caption");
    auto& text = node.AddComponent<engine::Text>();
    auto& item = node.AddComponent<LocalizedItem>();
    // The values fill the placeholders of the localised text first, then the format wraps the
    // result: "Level {0}" becomes "Level 5", then "[Level 5]". An empty format leaves the text
    // unwrapped.
    item.values = {"5"};
    item.format = "[{0}]";
    item.SetStringId("level");
    EXPECT_EQ(text.text, "[Level 5]");
    item.format.clear();
    item.ApplyLocalizedString();
    EXPECT_EQ(text.text, "Level 5");
    // Nothing is called on the item itself; it hears of the change and applies its id and values
    // again.
    LocaleService::Instance()->SetLanguage("German");
    EXPECT_EQ(text.text, "Stufe 5");
    // An id whose text is empty shows a visible marker rather than nothing.
    LocaleService::Instance()->SetString("empty", "");
    item.SetStringId("empty");
    EXPECT_EQ(text.text, "[localize this]");
    // Once destroyed, the item no longer listens.
    node.Destroy();
    engine.RunFrame(0.016f);
    // There is no check after this call: the test passes if the change does not touch the
    // destroyed item.
    LocaleService::Instance()->SetLanguage("English");
}

TEST_F(LocaleTest, LegacyItemWritesItsOwnTextElement) {
    engine::Engine engine;
    auto& node = engine.SceneRoot().AddChild("Caption");
    auto& text = node.AddComponent<engine::Text>();
    auto& item = node.AddComponent<LegacyLocalizedItem>();
    item.values = {"12"};
    item.SetStringId("level");
    EXPECT_EQ(text.text, "Level 12");
}

TEST_F(LocaleTest, LinkedItemsShareTheSmallestFittingSize) {
    Table("EN", R"([{"id": "short", "text": "OK"},
                    {"id": "long", "text": "A rather long caption that cannot fit at full size"}])");
    engine::Engine engine;
    // Both captions get the same box and the same size range of 20 to 80, so a difference in
    // fitting size comes from the length of the text.
    auto make = [&](const char* name, const char* id) -> LocalizedItem& {
        auto& node = engine.SceneRoot().AddChild(name);
        node.rect().sizeDelta = {400, 120};
        auto& text = node.AddComponent<engine::Text>();
        text.autoSize = true;
        text.fontSizeMin = 20;
        text.fontSizeMax = 80;
        auto& item = node.AddComponent<LocalizedItem>();
        item.SetStringId(id);
        return item;
    };
    auto& shortItem = make("Short", "short");
    auto& longItem = make("Long", "long");
    // The link is set on the short item alone, yet the long one must end with the same maximum as
    // well.
    shortItem.linkedFontSizeItems = {engine::Ref<LocalizedItem>(longItem)};
    shortItem.UpdateLinkedSizeItems();
    // Two frames are run before the sizes are read, here and again after the texts change, to give
    // the group time to settle.
    engine.RunFrame(0.016f);
    engine.RunFrame(0.016f);
    const float shared = shortItem.textField->fontSizeMax;
    EXPECT_LT(shared, 80);
    EXPECT_GE(shared, 20);
    EXPECT_EQ(longItem.textField->fontSizeMax, shared);
    // The group starts again from the remembered sizes when a text changes.
    LocaleService::Instance()->SetString("long", "Hi");
    longItem.ApplyLocalizedString();
    shortItem.ApplyLocalizedString();
    engine.RunFrame(0.016f);
    engine.RunFrame(0.016f);
    EXPECT_EQ(shortItem.textField->fontSizeMax, 80);
    EXPECT_EQ(longItem.textField->fontSizeMax, 80);
}

TEST(TextFormat, PlaceholdersPaddingAndBraces) {
    // Zero formats pad the digits and leave the sign outside the count, so -3 becomes -03, while
    // text that is not a number passes unchanged. 4294967296 is 2 to the power 32: cut to 32 bits
    // it would become index 0 and wrongly print "a". The long run of zeros stays as written too,
    // although its value is 0.
    struct Case {
        const char* format;
        std::vector<std::string> args;
        const char* out;
    } cases[] = {
        {"Level {0}", {"5"}, "Level 5"},
        {"{1} of {0}", {"3", "7"}, "7 of 3"},
        {"{0:00}_{1}", {"3", "intro"}, "03_intro"},
        {"{0:00}", {"-3"}, "-03"},
        {"{0:000}", {"text"}, "text"},
        {"{{0}} is {0}", {"x"}, "{0} is x"},
        {"{2} stays", {"a"}, "{2} stays"},
        {"open {0", {"a"}, "open {0"},
        {"{x}", {"a"}, "{x}"},
        // Indexes past any argument list, up to beyond every integer type, stay as written.
        {"{4294967296} and {0}", {"a"}, "{4294967296} and a"},
        {"{99999999999999999999999}", {"a"}, "{99999999999999999999999}"},
        {"{000000000000000000000}", {"a"}, "{000000000000000000000}"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatText(c.format, c.args), c.out) << c.format;
}

// The shipped tables: every language file parses, lists exactly the English ids, and keeps the
// placeholders of the English text, so a translation cannot drop or invent an argument.
// A plural form ("<id>_one", "<id>_few", ...) of an English id; such forms are written only by
// the languages whose grammar needs them, so they are not required in every table.
std::optional<std::pair<std::string, std::string>> PluralForm(
    const std::string& id, const std::map<std::string, std::string>& english) {
    for (const char* category : {"one", "few", "many", "other"}) {
        const std::string suffix = std::string("_") + category;
        // The size must be strictly greater, so an id that is nothing but a suffix, such as
        // "_one", has no empty base.
        if (id.size() > suffix.size() && id.ends_with(suffix)) {
            const std::string base = id.substr(0, id.size() - suffix.size());
            // An ending alone is not enough: "day_few" counts as the few form of "day" only if
            // "day" is an English id. Otherwise the search goes on and the id is treated as an
            // ordinary one.
            if (english.count(base)) return std::make_pair(base, std::string(category));
        }
    }
    return std::nullopt;
}

// Asks the service's own plural rule for every count from 0 to 1000 instead of keeping a second
// list here, so the two cannot drift apart. A category that first appears above 1000 would not be
// collected.
std::set<std::string> CategoriesOf(const std::string& language) {
    std::set<std::string> used;
    for (long long n = 0; n <= 1000; ++n) used.insert(LocaleService::PluralCategory(language, n));
    return used;
}

TEST(ShippedTables, EveryLanguageMatchesTheEnglishIdsAndPlaceholders) {
    // Uses no fixture, so the tables come from the normal resource root; this relies on LocaleTest
    // putting the previous root back in its TearDown.
    const auto english = engine::Resources::LoadJson("Localization/text_EN");
    ASSERT_TRUE(english.value) << english.error;
    std::map<std::string, std::string> en;
    for (const auto& e : *english.value) en[e.at("id")] = e.at("text");
    // The part after the colon belongs to the match, so a translation that turns "{0:00}" into
    // "{0}" is reported.
    const std::regex placeholder(R"(\{\d+(:[^}]*)?\})");
    auto placeholders = [&](const std::string& text) {
        // A multiset ignores order but counts repeats: a translation may swap {0} and {1}, but may
        // not use {0} twice where English uses it once.
        std::multiset<std::string> found;
        for (std::sregex_iterator it(text.begin(), text.end(), placeholder), end; it != end; ++it)
            found.insert(it->str());
        return found;
    };
    // The comparisons below are all made against English, so an id removed from every table at
    // once would go unnoticed without this list.
    for (const char* id : {"level_number", "level_passed", "day_number", "ids_aim_time",
                           "notification_title_return24", "notification_text_return24",
                           "notification_title_return48", "notification_text_return48"})
        EXPECT_TRUE(en.count(id)) << id;
    std::set<std::string> required;
    for (const auto& [id, text] : en)
        if (!PluralForm(id, en)) required.insert(id);
    for (const auto& [language, code] : LocaleService::SupportedLanguages()) {
        SCOPED_TRACE(code);
        const auto table = engine::Resources::LoadJson("Localization/text_" + code);
        // Stops the test on a table that failed to load, because the loop below dereferences it.
        ASSERT_TRUE(table.value && table.value->is_array()) << table.error;
        const auto categories = CategoriesOf(language);
        std::set<std::string> ids;
        for (const auto& e : *table.value) {
            const std::string id = e.at("id");
            const std::string text = e.at("text");
            // At run time a later duplicate silently replaces the earlier text, so it is caught
            // here.
            EXPECT_TRUE(ids.insert(id).second) << "twice: " << id;
            const auto plural = PluralForm(id, en);
            ASSERT_TRUE(en.count(id) || plural) << "not in English: " << id;
            // A form whose category the language's rule does not return for these counts would be
            // a text that is not picked for them.
            if (plural) {
                EXPECT_TRUE(categories.count(plural->second))
                    << id << ": " << language << " has no plural category " << plural->second;
            }
            // An empty text is spared the placeholder comparison, but its id has already been
            // recorded and still counts as present.
            if (!text.empty()) {
                // A plural form is compared with the English text of its base id, so "day_few"
                // must have the placeholders of "day".
                EXPECT_EQ(placeholders(text), placeholders(en[plural ? plural->first : id])) << id;
            }
        }
        // Completes the check in the other direction: the loop above rejects ids unknown to
        // English, and this one finds English ids the table lacks.
        for (const auto& id : required) EXPECT_TRUE(ids.count(id)) << "missing: " << id;
    }
}

}  // namespace
}  // namespace unbroken::testing

// Loading of the tuning record from its JSON asset, with errors that name the bad field.
#include "flow/GameSettings.h"

#include <stdexcept>

#include "engine/JsonRead.h"
#include "engine/SettingsAsset.h"
#include "engine/ui/Text.h"
#include "services/LocaleService.h"

namespace unbroken {
namespace {

using nlohmann::json;

using engine::ReadField;

// An absent section returns before `font` is touched, so the values it was constructed with stand.
// A section of another JSON type, null included, throws with the field's name. The inner reads
// look in the nested object, so their keys are relative to `name`.
void ReadFont(const json& j, const char* name, GameFontSetting& font) {
    auto it = j.find(name);
    if (it == j.end()) return;
    if (!it->is_object())
        throw std::runtime_error(std::string("field '") + name + "': not an object");
    ReadField(*it, "fontAsset", font.fontAsset);
    ReadField(*it, "material", font.material);
    ReadField(*it, "fontBoldAsset", font.fontBoldAsset);
    ReadField(*it, "materialBold", font.materialBold);
    ReadField(*it, "bold", font.bold);
    ReadField(*it, "size", font.size);
    ReadField(*it, "boldSize", font.boldSize);
    ReadField(*it, "autoSize", font.autoSize);
    ReadField(*it, "autoSizeMin", font.autoSizeMin);
}

// The result is never null: an absent section gives a default material. Each call allocates its
// own, so two materials of one record are never the same object.
std::shared_ptr<engine::Material> ReadMaterial(const json& j, const char* name) {
    auto it = j.find(name);
    if (it == j.end()) return std::make_shared<engine::Material>();
    if (!it->is_object())
        throw std::runtime_error(std::string("field '") + name + "': not an object");
    auto material = std::make_shared<engine::Material>();
    ReadField(*it, "shader", material->shader);
    ReadField(*it, "floats", material->floats);
    return material;
}

}  // namespace

// The holder is a function-local static, so it is built on first use and does not depend on the
// initialisation order of other files. It is returned by reference because `Instance` has it
// filled and `Reset` empties it through the same slot.
std::unique_ptr<GameSettings>& GameSettings::Kept() {
    static std::unique_ptr<GameSettings> kept;
    return kept;
}

// Callers must be ready for null, as `ApplyFontStyle` is, and should not keep the pointer across a
// `Reset`.
GameSettings* GameSettings::Instance() {
    return engine::LoadSettingsAsset(Kept(), SETTINGS_ASSET_PATH, "GameSettings");
}

// Destroys the kept record, which ends every pointer from `Instance` and every font reference from
// `FontSettingFor`. Materials and the texture are shared pointers, so they live on while someone
// else holds them.
void GameSettings::Reset() {
    Kept().reset();
}

// The record is filled privately and handed over only at the end; an exception on the way frees
// it, so a caller gets either a complete record or none.
std::unique_ptr<GameSettings> GameSettings::FromJson(const json& j) {
    if (!j.is_object()) throw std::runtime_error("settings must be a JSON object");
    auto s = std::make_unique<GameSettings>();
    ReadField(j, "deltaSwipeForWindows", s->deltaSwipeForWindows);
    ReadFont(j, "mainGameFontSetting", s->mainGameFontSetting);
    // Without this key the list stays empty and every language uses the main font setting.
    if (auto it = j.find("customFontSettings"); it != j.end()) {
        if (!it->is_array()) throw std::runtime_error("field 'customFontSettings': not an array");
        // File order is kept, and it matters: `FontSettingFor` takes the first entry for a
        // language, so a later duplicate has no effect. An entry without its own font section is
        // still added with default values and does not fall back to the main font.
        for (const auto& entry : *it) {
            CustomFontSetting custom;
            ReadField(entry, "lang", custom.lang);
            ReadFont(entry, "gameFontSetting", custom.gameFontSetting);
            s->customFontSettings.push_back(std::move(custom));
        }
    }
    ReadField(j, "printFontCharacterSet", s->printFontCharacterSet);
    ReadField(j, "vibrationDuration", s->vibrationDuration);
    ReadField(j, "vibrationAmplitude", s->vibrationAmplitude);
    ReadField(j, "emailAddress", s->emailAddress);
    ReadField(j, "emailSubject", s->emailSubject);
    ReadField(j, "emailBody", s->emailBody);
    ReadField(j, "privacyUrl", s->privacyUrl);
    ReadField(j, "agreementUrl", s->agreementUrl);
    ReadField(j, "availableLanguages", s->availableLanguages);
    ReadField(j, "interstitialDelay", s->interstitialDelay);
    ReadField(j, "firstInterstitialDelay", s->firstInterstitialDelay);
    ReadField(j, "levelCountAdDelay", s->levelCountAdDelay);
    ReadField(j, "addKeyForReward", s->addKeyForReward);
    ReadField(j, "lifeCount", s->lifeCount);
    ReadField(j, "rollBackLineSpeed", s->rollBackLineSpeed);
    ReadField(j, "figureColor", s->figureColor);
    ReadField(j, "lineColor", s->lineColor);
    ReadField(j, "lineRollBackColor", s->lineRollBackColor);
    ReadField(j, "lineCompleteColor", s->lineCompleteColor);
    ReadField(j, "lineThickness", s->lineThickness);
    ReadField(j, "lineDrawThickness", s->lineDrawThickness);
    ReadField(j, "lineHintThickness", s->lineHintThickness);
    ReadField(j, "lineCompleteThickness", s->lineCompleteThickness);
    ReadField(j, "pointRadius", s->pointRadius);
    ReadField(j, "controlPointTemplate", s->controlPointTemplate);
    ReadField(j, "levelOrders", s->levelOrders);
    // An absent key leaves the list empty; a present one must be an array, and its entries are
    // appended in file order.
    if (auto it = j.find("freezeLevelPositions"); it != j.end()) {
        if (!it->is_array()) throw std::runtime_error("field 'freezeLevelPositions': not an array");
        for (const auto& entry : *it) {
            FreezeLevelPosition freeze;
            ReadField(entry, "levelId", freeze.levelId);
            ReadField(entry, "orderNum", freeze.orderNum);
            s->freezeLevelPositions.push_back(freeze);
        }
    }
    ReadField(j, "skipCostInKeys", s->skipCostInKeys);
    ReadField(j, "hintCostInKeys", s->hintCostInKeys);
    ReadField(j, "keyCountOnStart", s->keyCountOnStart);
    ReadField(j, "dailyRewards", s->dailyRewards);
    s->outlineMat = ReadMaterial(j, "outlineMat");
    s->initMat = ReadMaterial(j, "initMat");
    // No JSON key feeds the texture: each record starts with a fresh one, and `FromJson` neither
    // gives it a material nor initialises it.
    s->finalTexture = std::make_shared<engine::RenderTexture>();
    ReadField(j, "tutorialLevelCount", s->tutorialLevelCount);
    ReadField(j, "hintSpeed", s->hintSpeed);
    ReadField(j, "hintColor", s->hintColor);
    ReadField(j, "lifeTime", s->lifeTime);
    ReadField(j, "hintShowDelay", s->hintShowDelay);
    ReadField(j, "shakeAmount", s->shakeAmount);
    ReadField(j, "shakeDuration", s->shakeDuration);
    ReadField(j, "shakeSmooth", s->shakeSmooth);
    // The check runs on the final value, so it covers the built-in default as well as the one in
    // the file: 1 passes, 0 and -1 throw.
    if (s->lifeCount <= 0) throw std::runtime_error("field 'lifeCount': must be positive");
    return s;
}

// Turns a level number into its zero-based position in the play order by a linear search. With the
// order {5, 2, 9}, level 2 gives 1 and level 7 gives -1; if a number is listed twice, the first
// position wins. Callers must test for -1 before using the result as an index.
int GameSettings::GetIndexByLevelNumber(int levelNumber) const {
    for (size_t i = 0; i < levelOrders.size(); ++i)
        if (levelOrders[i] == levelNumber) return static_cast<int>(i);
    return -1;
}

}  // namespace unbroken

namespace unbroken {

// Languages are compared as exact strings, so "en" does not match "en-US". The reference points
// into this record and lasts only as long as the record and its list stay unchanged.
const GameFontSetting& GameSettings::FontSettingFor(const std::string& language) const {
    for (const auto& custom : customFontSettings)
        if (custom.lang == language) return custom.gameFontSetting;
    return mainGameFontSetting;
}

// Restyles one text for the current language. Without a settings record the text keeps the look it
// has.
void GameSettings::ApplyFontStyle(engine::Text& text, bool bold, bool keepFontSize) {
    const GameSettings* settings = Instance();
    if (!settings) return;
    // With no locale service there is no current language to ask for, so the default language
    // picks the font.
    const LocaleService* locale = LocaleService::Existing();
    const GameFontSetting& f = settings->FontSettingFor(locale ? locale->CurrentLanguage()
                                                               : LocaleService::DefaultLanguage);
    // A bold request falls back to the regular font when the setting names no bold asset.
    text.font = bold && !f.fontBoldAsset.empty() ? f.fontBoldAsset : f.fontAsset;
    // The maximum equals the nominal size, so automatic sizing can shrink the text but not enlarge
    // it: size 40 with a minimum of 18 gives the range 18 to 40. With `keepFontSize` all three
    // values stay as the text had them.
    if (!keepFontSize) {
        text.fontSize = static_cast<float>(bold ? f.boldSize : f.size);
        text.fontSizeMax = text.fontSize;
        text.fontSizeMin = static_cast<float>(f.autoSizeMin);
    }
    text.bold = f.bold;
    text.material = bold ? f.materialBold : f.material;
    text.lineSpacing = 0;
}

}  // namespace unbroken

// Loading of the tuning record from its JSON asset, with errors that name the bad field.
#include "flow/GameSettings.h"

#include <stdexcept>

#include "engine/SettingsAsset.h"
#include "engine/ui/Text.h"
#include "services/LocaleService.h"

namespace unbroken {
namespace {

using nlohmann::json;

// Reads an optional field: an absent field keeps the default, a field of the wrong type throws
// naming it.
template <typename T>
void Read(const json& j, const char* name, T& out) {
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) return;
    try {
        out = it->get<T>();
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("field '") + name + "': " + e.what());
    }
}

void ReadFont(const json& j, const char* name, GameFontSetting& font) {
    auto it = j.find(name);
    if (it == j.end()) return;
    if (!it->is_object())
        throw std::runtime_error(std::string("field '") + name + "': not an object");
    Read(*it, "fontAsset", font.fontAsset);
    Read(*it, "material", font.material);
    Read(*it, "fontBoldAsset", font.fontBoldAsset);
    Read(*it, "materialBold", font.materialBold);
    Read(*it, "bold", font.bold);
    Read(*it, "size", font.size);
    Read(*it, "boldSize", font.boldSize);
    Read(*it, "autoSize", font.autoSize);
    Read(*it, "autoSizeMin", font.autoSizeMin);
}

std::shared_ptr<engine::Material> ReadMaterial(const json& j, const char* name) {
    auto it = j.find(name);
    if (it == j.end()) return std::make_shared<engine::Material>();
    if (!it->is_object())
        throw std::runtime_error(std::string("field '") + name + "': not an object");
    auto material = std::make_shared<engine::Material>();
    Read(*it, "shader", material->shader);
    Read(*it, "floats", material->floats);
    return material;
}

}  // namespace

std::unique_ptr<GameSettings>& GameSettings::Kept() {
    static std::unique_ptr<GameSettings> kept;
    return kept;
}

GameSettings* GameSettings::Instance() {
    return engine::LoadSettingsAsset(Kept(), SETTINGS_ASSET_PATH, "GameSettings");
}

void GameSettings::Reset() {
    Kept().reset();
}

std::unique_ptr<GameSettings> GameSettings::FromJson(const json& j) {
    if (!j.is_object()) throw std::runtime_error("settings must be a JSON object");
    auto s = std::make_unique<GameSettings>();
    Read(j, "deltaSwipeForWindows", s->deltaSwipeForWindows);
    ReadFont(j, "mainGameFontSetting", s->mainGameFontSetting);
    if (auto it = j.find("customFontSettings"); it != j.end()) {
        if (!it->is_array()) throw std::runtime_error("field 'customFontSettings': not an array");
        for (const auto& entry : *it) {
            CustomFontSetting custom;
            Read(entry, "lang", custom.lang);
            ReadFont(entry, "gameFontSetting", custom.gameFontSetting);
            s->customFontSettings.push_back(std::move(custom));
        }
    }
    Read(j, "printFontCharacterSet", s->printFontCharacterSet);
    Read(j, "vibrationDuration", s->vibrationDuration);
    Read(j, "vibrationAmplitude", s->vibrationAmplitude);
    Read(j, "emailAddress", s->emailAddress);
    Read(j, "emailSubject", s->emailSubject);
    Read(j, "emailBody", s->emailBody);
    Read(j, "privacyUrl", s->privacyUrl);
    Read(j, "agreementUrl", s->agreementUrl);
    Read(j, "availableLanguages", s->availableLanguages);
    Read(j, "interstitialDelay", s->interstitialDelay);
    Read(j, "firstInterstitialDelay", s->firstInterstitialDelay);
    Read(j, "levelCountAdDelay", s->levelCountAdDelay);
    Read(j, "addKeyForReward", s->addKeyForReward);
    Read(j, "lifeCount", s->lifeCount);
    Read(j, "rollBackLineSpeed", s->rollBackLineSpeed);
    Read(j, "figureColor", s->figureColor);
    Read(j, "lineColor", s->lineColor);
    Read(j, "lineRollBackColor", s->lineRollBackColor);
    Read(j, "lineCompleteColor", s->lineCompleteColor);
    Read(j, "lineThickness", s->lineThickness);
    Read(j, "lineDrawThickness", s->lineDrawThickness);
    Read(j, "lineHintThickness", s->lineHintThickness);
    Read(j, "lineCompleteThickness", s->lineCompleteThickness);
    Read(j, "pointRadius", s->pointRadius);
    Read(j, "controlPointTemplate", s->controlPointTemplate);
    Read(j, "levelOrders", s->levelOrders);
    if (auto it = j.find("freezeLevelPositions"); it != j.end()) {
        if (!it->is_array()) throw std::runtime_error("field 'freezeLevelPositions': not an array");
        for (const auto& entry : *it) {
            FreezeLevelPosition freeze;
            Read(entry, "levelId", freeze.levelId);
            Read(entry, "orderNum", freeze.orderNum);
            s->freezeLevelPositions.push_back(freeze);
        }
    }
    Read(j, "skipCostInKeys", s->skipCostInKeys);
    Read(j, "hintCostInKeys", s->hintCostInKeys);
    Read(j, "keyCountOnStart", s->keyCountOnStart);
    Read(j, "dailyRewards", s->dailyRewards);
    s->outlineMat = ReadMaterial(j, "outlineMat");
    s->initMat = ReadMaterial(j, "initMat");
    s->finalTexture = std::make_shared<engine::RenderTexture>();
    Read(j, "tutorialLevelCount", s->tutorialLevelCount);
    Read(j, "hintSpeed", s->hintSpeed);
    Read(j, "hintColor", s->hintColor);
    Read(j, "lifeTime", s->lifeTime);
    Read(j, "hintShowDelay", s->hintShowDelay);
    Read(j, "shakeAmount", s->shakeAmount);
    Read(j, "shakeDuration", s->shakeDuration);
    Read(j, "shakeSmooth", s->shakeSmooth);
    s->darkFigureColor = s->figureColor;
    s->darkLineColor = s->lineColor;
    s->darkLineRollBackColor = s->lineRollBackColor;
    s->darkHintColor = s->hintColor;
    Read(j, "darkFigureColor", s->darkFigureColor);
    Read(j, "darkLineColor", s->darkLineColor);
    Read(j, "darkLineRollBackColor", s->darkLineRollBackColor);
    Read(j, "darkHintColor", s->darkHintColor);
    Read(j, "figurePointSize", s->figurePointSize);
    if (s->lifeCount <= 0) throw std::runtime_error("field 'lifeCount': must be positive");
    return s;
}

int GameSettings::GetIndexByLevelNumber(int levelNumber) const {
    for (size_t i = 0; i < levelOrders.size(); ++i)
        if (levelOrders[i] == levelNumber) return static_cast<int>(i);
    return -1;
}

}  // namespace unbroken

namespace unbroken {

const GameFontSetting& GameSettings::FontSettingFor(const std::string& language) const {
    for (const auto& custom : customFontSettings)
        if (custom.lang == language) return custom.gameFontSetting;
    return mainGameFontSetting;
}

void GameSettings::ApplyFontStyle(engine::Text& text, bool bold, bool keepFontSize) {
    const GameSettings* settings = Instance();
    if (!settings) return;
    const LocaleService* locale = LocaleService::Existing();
    const GameFontSetting& f = settings->FontSettingFor(locale ? locale->CurrentLanguage()
                                                               : LocaleService::DefaultLanguage);
    text.font = bold && !f.fontBoldAsset.empty() ? f.fontBoldAsset : f.fontAsset;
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

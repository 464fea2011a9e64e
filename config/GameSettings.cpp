// Loading of the tuning record from its JSON asset, with errors that name the bad field.
#include "config/GameSettings.h"

#include <stdexcept>

#include "common/ColorScheme.h"
#include "common/JsonField.h"
#include "config/ConfigAsset.h"
#include "engine/ui/Text.h"

namespace unbroken {
namespace {

using nlohmann::json;

void ReadFont(const json& j, const char* name, GameFontSetting& font) {
    auto it = j.find(name);
    if (it == j.end()) return;
    if (!it->is_object())
        throw std::runtime_error(std::string("field '") + name + "': not an object");
    ReadJsonField(*it, "fontAsset", font.fontAsset);
    ReadJsonField(*it, "material", font.material);
    ReadJsonField(*it, "fontBoldAsset", font.fontBoldAsset);
    ReadJsonField(*it, "materialBold", font.materialBold);
    ReadJsonField(*it, "bold", font.bold);
    ReadJsonField(*it, "size", font.size);
    ReadJsonField(*it, "boldSize", font.boldSize);
    ReadJsonField(*it, "autoSize", font.autoSize);
    ReadJsonField(*it, "autoSizeMin", font.autoSizeMin);
}

std::shared_ptr<engine::Material> ReadMaterial(const json& j, const char* name) {
    auto it = j.find(name);
    if (it == j.end()) return std::make_shared<engine::Material>();
    if (!it->is_object())
        throw std::runtime_error(std::string("field '") + name + "': not an object");
    auto material = std::make_shared<engine::Material>();
    ReadJsonField(*it, "shader", material->shader);
    ReadJsonField(*it, "floats", material->floats);
    return material;
}

}  // namespace

std::unique_ptr<GameSettings>& GameSettings::Kept() {
    static std::unique_ptr<GameSettings> kept;
    return kept;
}

GameSettings& GameSettings::Instance() {
    return LoadConfigAsset(Kept(), SETTINGS_ASSET_PATH, "GameSettings");
}

void GameSettings::Reset() {
    Kept().reset();
}

std::unique_ptr<GameSettings> GameSettings::FromJson(const json& j) {
    if (!j.is_object()) throw std::runtime_error("settings must be a JSON object");
    auto s = std::make_unique<GameSettings>();
    ReadJsonField(j, "deltaSwipeForWindows", s->deltaSwipeForWindows);
    ReadFont(j, "mainGameFontSetting", s->mainGameFontSetting);
    if (auto it = j.find("customFontSettings"); it != j.end()) {
        if (!it->is_array()) throw std::runtime_error("field 'customFontSettings': not an array");
        for (const auto& entry : *it) {
            CustomFontSetting custom;
            ReadJsonField(entry, "lang", custom.lang);
            ReadFont(entry, "gameFontSetting", custom.gameFontSetting);
            s->customFontSettings.push_back(std::move(custom));
        }
    }
    ReadJsonField(j, "printFontCharacterSet", s->printFontCharacterSet);
    ReadJsonField(j, "vibrationDuration", s->vibrationDuration);
    ReadJsonField(j, "vibrationAmplitude", s->vibrationAmplitude);
    ReadJsonField(j, "emailAddress", s->emailAddress);
    ReadJsonField(j, "emailSubject", s->emailSubject);
    ReadJsonField(j, "emailBody", s->emailBody);
    ReadJsonField(j, "privacyUrl", s->privacyUrl);
    ReadJsonField(j, "agreementUrl", s->agreementUrl);
    ReadJsonField(j, "availableLanguages", s->availableLanguages);
    ReadJsonField(j, "interstitialDelay", s->interstitialDelay);
    ReadJsonField(j, "firstInterstitialDelay", s->firstInterstitialDelay);
    ReadJsonField(j, "levelCountAdDelay", s->levelCountAdDelay);
    ReadJsonField(j, "addKeyForReward", s->addKeyForReward);
    ReadJsonField(j, "lifeCount", s->lifeCount);
    ReadJsonField(j, "rollBackLineSpeed", s->rollBackLineSpeed);
    ReadJsonField(j, "figureColor", s->figureColor);
    ReadJsonField(j, "lineColor", s->lineColor);
    ReadJsonField(j, "lineRollBackColor", s->lineRollBackColor);
    ReadJsonField(j, "lineCompleteColor", s->lineCompleteColor);
    ReadJsonField(j, "lineThickness", s->lineThickness);
    ReadJsonField(j, "lineDrawThickness", s->lineDrawThickness);
    ReadJsonField(j, "lineHintThickness", s->lineHintThickness);
    ReadJsonField(j, "lineCompleteThickness", s->lineCompleteThickness);
    ReadJsonField(j, "pointRadius", s->pointRadius);
    ReadJsonField(j, "controlPointTemplate", s->controlPointTemplate);
    ReadJsonField(j, "levelOrders", s->levelOrders);
    if (auto it = j.find("freezeLevelPositions"); it != j.end()) {
        if (!it->is_array()) throw std::runtime_error("field 'freezeLevelPositions': not an array");
        for (const auto& entry : *it) {
            FreezeLevelPosition freeze;
            ReadJsonField(entry, "levelId", freeze.levelId);
            ReadJsonField(entry, "orderNum", freeze.orderNum);
            s->freezeLevelPositions.push_back(freeze);
        }
    }
    ReadJsonField(j, "skipCostInKeys", s->skipCostInKeys);
    ReadJsonField(j, "hintCostInKeys", s->hintCostInKeys);
    ReadJsonField(j, "keyCountOnStart", s->keyCountOnStart);
    ReadJsonField(j, "dailyRewards", s->dailyRewards);
    s->outlineMat = ReadMaterial(j, "outlineMat");
    s->initMat = ReadMaterial(j, "initMat");
    ReadJsonField(j, "tutorialLevelCount", s->tutorialLevelCount);
    ReadJsonField(j, "chapterSize", s->chapterSize);
    ReadJsonField(j, "hintSpeed", s->hintSpeed);
    ReadJsonField(j, "hintColor", s->hintColor);
    ReadJsonField(j, "lifeTime", s->lifeTime);
    ReadJsonField(j, "hintShowDelay", s->hintShowDelay);
    ReadJsonField(j, "shakeAmount", s->shakeAmount);
    ReadJsonField(j, "shakeDuration", s->shakeDuration);
    ReadJsonField(j, "shakeSmooth", s->shakeSmooth);
    s->darkFigureColor = s->figureColor;
    s->darkLineColor = s->lineColor;
    s->darkLineRollBackColor = s->lineRollBackColor;
    s->darkHintColor = s->hintColor;
    ReadJsonField(j, "darkFigureColor", s->darkFigureColor);
    ReadJsonField(j, "darkLineColor", s->darkLineColor);
    ReadJsonField(j, "darkLineRollBackColor", s->darkLineRollBackColor);
    ReadJsonField(j, "darkHintColor", s->darkHintColor);
    ReadJsonField(j, "figurePointSize", s->figurePointSize);
    if (s->lifeCount <= 0) throw std::runtime_error("field 'lifeCount': must be positive");
    return s;
}

PlayColors GameSettings::Colors() const {
    if (ColorScheme::IsDark())
        return {darkFigureColor, darkLineColor, darkLineRollBackColor, darkHintColor};
    return {figureColor, lineColor, lineRollBackColor, hintColor};
}

int GameSettings::GetIndexByLevelNumber(int levelNumber) const {
    for (size_t i = 0; i < levelOrders.size(); ++i)
        if (levelOrders[i] == levelNumber) return static_cast<int>(i);
    return -1;
}

const GameFontSetting& GameSettings::FontSettingFor(const std::string& language) const {
    for (const auto& custom : customFontSettings)
        if (custom.lang == language) return custom.gameFontSetting;
    return mainGameFontSetting;
}

void GameSettings::ApplyFontStyle(engine::Text& text, bool bold, bool keepFontSize,
                                  const std::string& language) {
    const GameFontSetting& f = Instance().FontSettingFor(language);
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

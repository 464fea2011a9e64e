// The tuning record of play, economy, advertising timing, colours and sizes. Loaded on first use
// from "Settings/GameSettings"; every reader goes through GameSettings::Instance(), which always
// gives a record (the defaults below when the asset cannot be used, engine/SettingsAsset.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Material.h"
#include "engine/SettingsAsset.h"

namespace engine {
class Text;
}

namespace unbroken {

// The puzzle's colours in one colour scheme.
struct PlayColors {
    engine::Color figure;        // lines still to trace, and the figure's points
    engine::Color line;          // the player's stroke
    engine::Color lineRollBack;  // the stroke while it rolls back
    engine::Color hint;          // the hint trail's dots
};

struct GameFontSetting {
    std::string fontAsset;
    std::string material;
    std::string fontBoldAsset;  // empty: bold text uses fontAsset
    std::string materialBold;
    bool bold = false;
    int size = 48;
    int boldSize = 48;
    bool autoSize = false;
    int autoSizeMin = 24;
};

struct CustomFontSetting {
    std::string lang;
    GameFontSetting gameFontSetting;
};

struct FreezeLevelPosition {
    int levelId = 0;
    int orderNum = 0;
};

class GameSettings : public engine::SettingsAsset<GameSettings> {
  public:
    static constexpr const char* SETTINGS_ASSET_PATH = "Settings/GameSettings";

    int deltaSwipeForWindows = 20;
    GameFontSetting mainGameFontSetting;
    std::vector<CustomFontSetting> customFontSettings;
    std::vector<std::string> printFontCharacterSet;
    int64_t vibrationDuration = 100;
    int vibrationAmplitude = 1;
    std::string emailAddress;
    std::string emailSubject;
    std::string emailBody;
    std::string privacyUrl;
    std::string agreementUrl;
    std::vector<std::string> availableLanguages;
    float interstitialDelay = 30;
    float firstInterstitialDelay = 120;
    int levelCountAdDelay = 3;
    int addKeyForReward = 1;
    int lifeCount = 0;
    float rollBackLineSpeed = 10;
    engine::Color figureColor = engine::Color::Clear();
    engine::Color lineColor = engine::Color::Clear();
    engine::Color lineRollBackColor = engine::Color::Clear();
    engine::Color lineCompleteColor = engine::Color::Clear();
    float lineThickness = 10;
    float lineDrawThickness = 10;
    float lineHintThickness = 10;
    float lineCompleteThickness = 10;
    float pointRadius = 20;
    std::string controlPointTemplate;  // name of the registered template carrying a ControlPoint
    std::vector<int> levelOrders;
    std::vector<FreezeLevelPosition> freezeLevelPositions;
    int skipCostInKeys = 2;
    int hintCostInKeys = 1;
    int keyCountOnStart = 2;
    std::vector<int> dailyRewards;
    std::shared_ptr<engine::Material> outlineMat = std::make_shared<engine::Material>();
    std::shared_ptr<engine::Material> initMat = std::make_shared<engine::Material>();
    std::shared_ptr<engine::RenderTexture> finalTexture = std::make_shared<engine::RenderTexture>();
    int tutorialLevelCount = 2;
    int chapterSize = 30;  // play positions in one chapter
    float hintSpeed = 500;
    engine::Color hintColor = engine::Color::Clear();
    // The dark scheme's counterparts of the four colours above; one left out of the asset keeps
    // the light colour.
    engine::Color darkFigureColor = engine::Color::Clear();
    engine::Color darkLineColor = engine::Color::Clear();
    engine::Color darkLineRollBackColor = engine::Color::Clear();
    engine::Color darkHintColor = engine::Color::Clear();
    // Diameter of the dot drawn on every figure point, in reference units whatever the level's
    // scale (like the line thicknesses); 0 draws none.
    float figurePointSize = 0;
    float lifeTime = 2;
    float hintShowDelay = 1;
    float shakeAmount = 0;
    float shakeDuration = 0;
    float shakeSmooth = 0;

    int GetIndexByLevelNumber(int levelNumber) const;
    // The puzzle's colours in the scheme now shown (common/ColorScheme.h).
    PlayColors Colors() const;
    // Styles a text with the game's font for a language (the current one, as the caller knows it).
    static void ApplyFontStyle(engine::Text& text, bool bold, bool keepFontSize,
                               const std::string& language);
    // The font setting that applies to a language: its custom entry, else the main one.
    const GameFontSetting& FontSettingFor(const std::string& language) const;
};

}  // namespace unbroken

extern template class engine::SettingsAsset<unbroken::GameSettings>;

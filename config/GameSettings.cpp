// The tuning record's fields as its JSON asset names them, the level-order lookup and the font
// styling.
#include "config/GameSettings.h"

#include <tuple>

#include "common/ColorScheme.h"
#include "common/JsonRecord.h"
#include "engine/SettingsLoader.h"
#include "engine/ui/Text.h"

namespace unbroken {

// Ties the tuning record to its JSON asset through tables of fields, one for each record type
// nested in it and one for the record itself, which also refuses a life count that is not
// positive. The rest answers questions from the loaded values: which colours suit the current
// scheme, where a level stands in the play order, and which font setting a language gets. Styling
// a text builds on that last lookup, using the shared instance. Each table must be declared before
// the first use that would instantiate it, so the tables stand above the instantiation at the end.
template <>
struct JsonFields<engine::Material> {
    static constexpr auto fields = std::tuple{Field("shader", &engine::Material::shader),
                                              Field("floats", &engine::Material::floats)};
};

template <>
struct JsonFields<GameFontSetting> {
    using F = GameFontSetting;
    // Omitted keys take the struct's defaults, not the main setting's values: a custom entry
    // giving only size 60 still has boldSize 48, whatever mainGameFontSetting says.
    static constexpr auto fields = std::tuple{Field("fontAsset", &F::fontAsset),
                                              Field("material", &F::material),
                                              Field("fontBoldAsset", &F::fontBoldAsset),
                                              Field("materialBold", &F::materialBold),
                                              Field("bold", &F::bold),
                                              Field("size", &F::size),
                                              Field("boldSize", &F::boldSize),
                                              Field("autoSize", &F::autoSize),
                                              Field("autoSizeMin", &F::autoSizeMin)};
};

template <>
struct JsonFields<CustomFontSetting> {
    static constexpr auto fields =
        std::tuple{Field("lang", &CustomFontSetting::lang),
                   Field("gameFontSetting", &CustomFontSetting::gameFontSetting)};
};

template <>
struct JsonFields<FreezeLevelPosition> {
    static constexpr auto fields = std::tuple{Field("levelId", &FreezeLevelPosition::levelId),
                                              Field("orderNum", &FreezeLevelPosition::orderNum)};
};

template <>
struct JsonFields<GameSettings> {
    using S = GameSettings;
    // Entries are read from first to last. FieldOr copies the light member as it stands at that
    // moment, so the dark colours must stay below their light ones; placed earlier, they would
    // copy the clear default. finalTexture has no entry, so the asset cannot set it.
    static constexpr auto fields = std::tuple{
        Field("deltaSwipeForWindows", &S::deltaSwipeForWindows),
        Field("mainGameFontSetting", &S::mainGameFontSetting),
        Field("customFontSettings", &S::customFontSettings),
        Field("printFontCharacterSet", &S::printFontCharacterSet),
        Field("vibrationDuration", &S::vibrationDuration),
        Field("vibrationAmplitude", &S::vibrationAmplitude),
        Field("emailAddress", &S::emailAddress), Field("emailSubject", &S::emailSubject),
        Field("emailBody", &S::emailBody), Field("privacyUrl", &S::privacyUrl),
        Field("agreementUrl", &S::agreementUrl),
        Field("availableLanguages", &S::availableLanguages),
        Field("interstitialDelay", &S::interstitialDelay),
        Field("firstInterstitialDelay", &S::firstInterstitialDelay),
        Field("levelCountAdDelay", &S::levelCountAdDelay),
        Field("addKeyForReward", &S::addKeyForReward), Field("lifeCount", &S::lifeCount),
        Field("rollBackLineSpeed", &S::rollBackLineSpeed), Field("figureColor", &S::figureColor),
        Field("lineColor", &S::lineColor), Field("lineRollBackColor", &S::lineRollBackColor),
        Field("lineCompleteColor", &S::lineCompleteColor),
        Field("lineThickness", &S::lineThickness),
        Field("lineDrawThickness", &S::lineDrawThickness),
        Field("lineHintThickness", &S::lineHintThickness),
        Field("lineCompleteThickness", &S::lineCompleteThickness),
        Field("pointRadius", &S::pointRadius),
        Field("controlPointTemplate", &S::controlPointTemplate),
        Field("levelOrders", &S::levelOrders),
        Field("freezeLevelPositions", &S::freezeLevelPositions),
        Field("skipCostInKeys", &S::skipCostInKeys), Field("hintCostInKeys", &S::hintCostInKeys),
        Field("keyCountOnStart", &S::keyCountOnStart), Field("dailyRewards", &S::dailyRewards),
        Field("outlineMat", &S::outlineMat), Field("initMat", &S::initMat),
        Field("tutorialLevelCount", &S::tutorialLevelCount), Field("chapterSize", &S::chapterSize),
        Field("hintSpeed", &S::hintSpeed), Field("hintColor", &S::hintColor),
        Field("lifeTime", &S::lifeTime), Field("hintShowDelay", &S::hintShowDelay),
        Field("shakeAmount", &S::shakeAmount), Field("shakeDuration", &S::shakeDuration),
        Field("shakeSmooth", &S::shakeSmooth),
        // A dark colour the file leaves out is the light one.
        FieldOr("darkFigureColor", &S::darkFigureColor, &S::figureColor),
        FieldOr("darkLineColor", &S::darkLineColor, &S::lineColor),
        FieldOr("darkLineRollBackColor", &S::darkLineRollBackColor, &S::lineRollBackColor),
        FieldOr("darkHintColor", &S::darkHintColor, &S::hintColor),
        Field("figurePointSize", &S::figurePointSize)};

    static void Check(const GameSettings& s) {
        // The member defaults to 0, so an asset that omits lifeCount is refused just like one that
        // gives 0 or less; 1 is the smallest value accepted.
        if (s.lifeCount <= 0) throw JsonFieldError("lifeCount", "out of range: must be positive");
    }
};

// The scheme is asked for on each call and the colours are returned by value, so a caller holding
// the result must call again after the scheme changes.
PlayColors GameSettings::Colors() const {
    if (ColorScheme::IsDark())
        return {darkFigureColor, darkLineColor, darkLineRollBackColor, darkHintColor};
    // The values follow PlayColors' member order; all four share one type, so a swapped pair would
    // still compile.
    return {figureColor, lineColor, lineRollBackColor, hintColor};
}

// Scans from the front and gives a zero-based position, the first one if a number is repeated.
// With levelOrders {5, 3, 9}, level 3 gives 1 and level 4 gives -1.
int GameSettings::GetIndexByLevelNumber(int levelNumber) const {
    for (size_t i = 0; i < levelOrders.size(); ++i)
        if (levelOrders[i] == levelNumber) return static_cast<int>(i);
    return -1;
}

// The language must equal lang exactly, and the first matching entry wins. The reference points
// into this record, so it must not outlive the record or a change to customFontSettings.
const GameFontSetting& GameSettings::FontSettingFor(const std::string& language) const {
    for (const auto& custom : customFontSettings)
        if (custom.lang == language) return custom.gameFontSetting;
    return mainGameFontSetting;
}

void GameSettings::ApplyFontStyle(engine::Text& text, bool bold, bool keepFontSize,
                                  const std::string& language) {
    const GameFontSetting& f = Instance().FontSettingFor(language);
    // An empty bold asset falls back to the regular font, while the size and material below still
    // follow the bold argument.
    text.font = bold && !f.fontBoldAsset.empty() ? f.fontBoldAsset : f.fontAsset;
    if (!keepFontSize) {
        text.fontSize = static_cast<float>(bold ? f.boldSize : f.size);
        // The upper limit equals the chosen size, so automatic sizing can only shrink the text:
        // with the defaults, between 24 and 48.
        text.fontSizeMax = text.fontSize;
        text.fontSizeMin = static_cast<float>(f.autoSizeMin);
    }
    // This flag comes from the setting, not from the bold argument, which selects only the asset,
    // size and material.
    text.bold = f.bold;
    text.material = bold ? f.materialBold : f.material;
    text.lineSpacing = 0;
}

}  // namespace unbroken

// Matches the extern declaration in the header and needs the complete tables above it.
template class engine::SettingsAsset<unbroken::GameSettings>;

// The one owner of the level being played: loads level templates by their position in the play
// order, holds the lives of the current level, counts play time, mistakes and hints, records
// completions in the player's profile and picks the next level, with random replays once every
// level has been passed. Views follow it through its events.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/LevelHost.h"
#include "core/LevelLoader.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "flow/LevelScreen.h"

namespace engine {
class Node;
}

namespace unbroken {

class BaseLevel;
class UserRecord;

class GameController : public engine::Component, public LevelHost {
  public:
    enum class GameStates { BeforeGame = 0, InGame = 1, AfterGame = 2 };

    static constexpr const char* PlaceholderLevel = "Level0000";

    static GameController* instance;
    static bool notPlayAdsBeforeLevel;

    GameStates gameState = GameStates::BeforeGame;

    engine::Event<> onLevelClear;
    engine::Event<> onLevelComplete;
    engine::Event<> onLevelBeginLoad;
    engine::Event<> onLevelLoaded;
    engine::Event<> onError;
    // Why the last mistake was one; set before onError is raised.
    MistakeReason lastMistakeReason = MistakeReason::LineTraced;
    engine::Event<> onLevelLoadError;
    engine::Event<bool> onSetTopPanelActive;
    engine::Event<int> onLifeCountChanged;
    // The level list's rows are out of date (a level skipped or passed); every list reloads.
    // Static, so a list built before the controller, or left inactive, still hears it.
    static engine::Event<> onLevelListChanged;

    // The game screen, set in the scene through SetGameScreen; levels go under its level
    // container. Without a game screen (autoplay, tools, tests) they go under levelContainer.
    // Held as the component it is, so this layer names no screen: the controller reads it
    // through the LevelScreen port, and the screens' GameWindowOf gives it typed.
    engine::Ref<engine::Component> gameWindow;
    engine::Ref<engine::Node> levelContainer;
    engine::Ref<BaseLevel> currentLevel;

    float gameTime = 0;
    int errorCount = 0;
    std::string startType;
    int hintUsed = 0;

    // The level number at the current position; the play order's length plus one outside it.
    int LevelIndex() const;
    int CurrentLevelIndex() const override { return _levelIndex; }
    int LifeCount() const override { return _lifeCount; }
    void SetLifeCount(int value);
    void ResetLifeCount();

    void LoadLevel(int number);
    void LoadCurrentLevel();
    // The scene is about to be built again around the level in play (a new colour scheme): the
    // next controller's load of the same level goes on with its lives, mistakes, hints, play time
    // and the screen's paid hint instead of starting it anew, and reports no second start.
    void KeepLevelForRebuild(bool hintPaid);
    // Whether the level in play came through a rebuild with its hint already paid for.
    bool HintPaidBeforeRebuild() const { return _hintPaidBeforeRebuild; }
    void LevelComplete();
    void NextLevel();
    void Error();
    void SetTopPanelActive(bool value) override;
    void SkipLevelComplete(const std::string& reason);

    // What the level being played reports.
    void ReportMistake(MistakeReason reason) override {
        lastMistakeReason = reason;
        Error();
    }
    void ReportComplete() override { LevelComplete(); }
    void ReportHintUsed() override { hintUsed += 1; }
    void ReportLeave() override;
    bool IsShowing(const BaseLevel& level) const override;
    LevelHintView* HintView() override;

    // The resource name of a level number: "Level" and four digits.
    static std::string LevelName(int levelNumber);

    // Takes the game screen: `Screen` is the game screen's class, a component that is a
    // LevelScreen. Read through the port only, so the controller needs none of its headers.
    template <typename Screen>
    void SetGameScreen(Screen& screen) {
        gameWindow = &screen;
        _screen = &screen;
    }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    // A position to go on from, and whether it is a random replay (unset: the flag stays).
    struct NextPosition {
        int index = 0;
        std::optional<bool> random;
    };
    // The position after the current one; picking a random replay marks it as loaded.
    NextPosition ChooseNext(const UserRecord* user);
    static void ApplyNext(const NextPosition& next, UserRecord& user);

    // What a rebuild keeps of an unfinished level.
    struct KeptLevel {
        int position = 0;
        int lifeCount = 0;
        int errorCount = 0;
        int hintUsed = 0;
        float gameTime = 0;
        std::string startType;
        bool hintPaid = false;
    };
    // Outlives the controller: the scene's rebuild destroys it before the next one loads.
    static std::optional<KeptLevel>& Kept();

    // The game screen's port while the screen exists.
    LevelScreen* Screen() const { return gameWindow ? _screen : nullptr; }
    engine::Node* Container() const;
    // The level built inactive in the container; a failed load carries its error and whether
    // the file is missing.
    LevelLoad PlaceLevel(const std::string& name);

    LevelScreen* _screen = nullptr;
    int _levelIndex = 0;
    int _lifeCount = 0;
    bool _hintPaidBeforeRebuild = false;
    std::vector<int> _levelLoadedIndexes;
    // Chosen and saved by the last completion, taken by NextLevel.
    std::optional<NextPosition> _recordedNext;
};

}  // namespace unbroken

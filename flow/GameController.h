// The one owner of the level being played: loads level templates by their position in the play
// order, holds the lives of the current level, counts play time, mistakes and hints, records
// completions in the player's profile and picks the next level, with random replays once every
// level has been passed. Views follow it through its events.
#pragma once

#include <string>
#include <vector>

#include "core/LevelHost.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"

namespace engine {
class Node;
}

namespace unbroken {

class BaseLevel;
class GameWindow;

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
    engine::Event<> onLevelLoadError;
    engine::Event<bool> onSetTopPanelActive;
    engine::Event<int> onLifeCountChanged;

    // The game screen; levels go under its level container. Without a game screen (autoplay,
    // tools, tests) they go under levelContainer.
    engine::Ref<GameWindow> gameWindow;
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
    void LevelComplete();
    void NextLevel();
    void Error();
    void SetTopPanelActive(bool value) override;
    void SkipLevelComplete(const std::string& reason);

    // What the level being played reports.
    void ReportMistake() override { Error(); }
    void ReportComplete() override { LevelComplete(); }
    void ReportHintUsed() override { hintUsed += 1; }
    void ReportLeave() override;
    bool IsShowing(const BaseLevel& level) const override;
    LevelHintView* HintView() override;

    // The resource name of a level number: "Level" and four digits.
    static std::string LevelName(int levelNumber);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    engine::Node* Container() const;
    BaseLevel* PlaceLevel(const std::string& name, std::string& error);

    int _levelIndex = 0;
    int _lifeCount = 0;
    std::vector<int> _levelLoadedIndexes;
};

}  // namespace unbroken

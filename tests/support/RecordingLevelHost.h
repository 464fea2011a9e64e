// A level host for tests that play levels without the game: keeps the lives the way the game
// does (one off per mistake, starting from the tuning record), counts the reports and raises an
// event for each, and hands over whatever hint view the test gives it.
#pragma once

#include <optional>

#include "config/GameSettings.h"
#include "core/LevelHost.h"
#include "engine/Component.h"
#include "engine/Event.h"

namespace unbroken::testing {

class RecordingLevelHost : public engine::Component, public LevelHost {
  public:
    engine::Event<> onError;
    engine::Event<> onLevelComplete;
    engine::Event<bool> onSetTopPanelActive;

    int levelIndex = 0;
    int errorCount = 0;
    std::optional<MistakeReason> lastReason;
    int hintUsed = 0;
    int leaves = 0;
    LevelHintView* hintView = nullptr;
    const BaseLevel* showing = nullptr;  // the level the game shows; null: any

    void Awake() override { LevelHost::Register(*this); }
    void OnDestroy() override { LevelHost::Unregister(*this); }

    void SetLifeCount(int value) { _lifeCount = value; }
    void ResetLifeCount() { _lifeCount = GameSettings::Instance().lifeCount; }

    int LifeCount() const override { return _lifeCount; }
    int CurrentLevelIndex() const override { return levelIndex; }
    void ReportMistake(MistakeReason reason) override {
        errorCount += 1;
        lastReason = reason;
        _lifeCount -= 1;
        onError.Invoke();
    }
    void ReportComplete() override { onLevelComplete.Invoke(); }
    void ReportHintUsed() override { hintUsed += 1; }
    void ReportLeave() override { leaves += 1; }
    void SetTopPanelActive(bool value) override { onSetTopPanelActive.Invoke(value); }
    bool IsShowing(const BaseLevel& level) const override { return !showing || showing == &level; }
    LevelHintView* HintView() override { return hintView; }

  private:
    int _lifeCount = 0;
};

}  // namespace unbroken::testing

// Level loading by position, lives and mistakes, completion records and the choice of the next
// level.
#include "flow/GameController.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "common/URandom.h"
#include "config/GameSettings.h"
#include "core/BaseLevel.h"
#include "core/LevelLoader.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "monetisation/AnalyticsService.h"
#include "persistence/UserCompleteLevelRecord.h"
#include "persistence/UserCompleteLevelTable.h"
#include "persistence/UserDBManager.h"
#include "persistence/UserTable.h"

namespace unbroken {

// Runs the level cycle around _levelIndex, a 1-based position in the configured order, which
// LevelIndex turns into the number used for level names and completion records. LoadLevel places a
// level and starts the clock, Error and LevelComplete record play, and NextLevel only chooses and
// saves the next position, leaving the load to a later call. User records and analytics are
// optional, so the code checks for them before use.
GameController* GameController::instance = nullptr;
bool GameController::notPlayAdsBeforeLevel = false;
engine::Event<> GameController::onLevelListChanged;

namespace {

const std::vector<int>& LevelOrders() {
    return GameSettings::Instance().levelOrders;
}

// Null while no user table exists; callers must check.
UserRecord* User() {
    return UserDBManager::user ? &UserDBManager::user->Current() : nullptr;
}

}  // namespace

// Pads to four digits: 12 gives "Level0012".
std::string GameController::LevelName(int levelNumber) {
    char name[32];
    std::snprintf(name, sizeof name, "Level%04d", levelNumber);
    return name;
}

std::optional<GameController::KeptLevel>& GameController::Kept() {
    static std::optional<KeptLevel> kept;
    return kept;
}

void GameController::KeepLevelForRebuild(bool hintPaid) {
    if (gameState != GameStates::InGame || !currentLevel) return;
    Kept() =
        KeptLevel{_levelIndex, _lifeCount, errorCount, hintUsed, gameTime, startType, hintPaid};
}

void GameController::Awake() {
    instance = this;
    LevelHost::Register(*this);
}

void GameController::OnDestroy() {
    // A newer controller may have taken the slot in its Awake, so only the owner clears it.
    if (instance == this) instance = nullptr;
    LevelHost::Unregister(*this);
}

void GameController::Update() {
    // Time counts only during play, so loading and the stay after completion add nothing to the
    // recorded time.
    if (gameState == GameStates::InGame) gameTime += engine::Engine::Current()->time.deltaTime;
}

// With orders {3, 1, 2}, position 2 gives level 1. Positions outside the list give 4, one more
// than its size.
int GameController::LevelIndex() const {
    const auto& orders = LevelOrders();
    const int size = static_cast<int>(orders.size());
    if (_levelIndex <= 0 || _levelIndex > size) return size + 1;
    return orders[_levelIndex - 1];
}

void GameController::SetLifeCount(int value) {
    // Listeners hear only real changes; resetting to the same count raises nothing.
    if (value == _lifeCount) return;
    _lifeCount = value;
    onLifeCountChanged.Invoke(value);
}

void GameController::ResetLifeCount() {
    SetLifeCount(GameSettings::Instance().lifeCount);
}

// The screen's container wins over the controller's own levelContainer, which serves when there is
// no screen or it has none.
engine::Node* GameController::Container() const {
    if (const LevelScreen* screen = Screen(); screen && screen->LevelContainer())
        return screen->LevelContainer();
    return levelContainer.Get();
}

LevelLoad GameController::PlaceLevel(const std::string& name) {
    engine::Node* container = Container();
    if (!container) {
        LevelLoad none;
        none.error = "no level container to place " + name + " in";
        return none;
    }
    LevelLoad load = LevelLoader::Load("Levels/" + name, *container);
    // Without a root the load counts as failed, so callers need to test only the level pointer.
    if (!load.root) load.level = nullptr;
    return load;
}

void GameController::LoadLevel(int number) {
    // A level kept through a rebuild goes on only if it is the one loaded first afterwards.
    const std::optional<KeptLevel> kept = std::exchange(Kept(), std::nullopt);
    const bool resumed = kept && kept->position == number;
    _recordedNext.reset();
    // A fresh start is a kept level with nothing counted yet.
    const KeptLevel carried = resumed ? *kept : KeptLevel{};
    _levelIndex = number;
    if (LevelScreen* screen = Screen()) screen->ShowForLevel();

    hintUsed = carried.hintUsed;
    _hintPaidBeforeRebuild = carried.hintPaid;
    // Lives kept at none were about to be refilled by the screen that went with the rebuild.
    if (carried.lifeCount > 0)
        SetLifeCount(carried.lifeCount);
    else
        ResetLifeCount();
    // Without the game screen nothing else clears the previous level.
    if (!Screen() && currentLevel) currentLevel->node().Destroy();
    onLevelBeginLoad.Invoke();

    const int levelNumber = LevelIndex();
    const std::string name = LevelName(levelNumber);
    engine::Log::Info("Load level " + name);

    LevelLoad load;
    if (_levelIndex <= static_cast<int>(LevelOrders().size())) load = PlaceLevel(name);
    BaseLevel* placed = load.level;
    if (!placed) {
        // A missing file is the ordinary "not found" below; a broken one says what is wrong.
        if (!load.error.empty() && !load.missing) engine::Log::Error(load.error);
        engine::Log::Error("Level " + std::to_string(levelNumber) + " not found");
        const LevelLoad fallback = PlaceLevel(PlaceholderLevel);
        if (fallback.level) {
            fallback.level->node().SetActive(true);
            currentLevel = fallback.level;
        } else {
            engine::Log::Error(fallback.error);
            currentLevel = nullptr;
        }
        onLevelLoadError.Invoke();
        return;
    }

    UserRecord* user = User();
    if (resumed) {
        startType = carried.startType;
    } else {
        const bool replay =
            UserDBManager::userCompleteLevel &&
            UserDBManager::userCompleteLevel->GetRecordById<UserCompleteLevelRecord>(levelNumber) !=
                nullptr;
        if (replay)
            startType = "replay_game";
        else if (!user || _levelIndex > user->levelCompleteCount.GetValue())
            startType = "new_game";
        else
            startType = "repeat_game";
        engine::Log::Info("Start type " + startType);
        if (AnalyticsService::instance)
            AnalyticsService::instance->LevelStart(
                "normal", AnalyticsService::LevelName(levelNumber), _levelIndex, startType);
    }

    placed->node().SetActive(true);
    currentLevel = placed;
    gameTime = carried.gameTime;
    gameState = GameStates::InGame;
    if (user) {
        user->lastLoadedLevel = SafeInt(number);
        UserDBManager::SaveRecord(*user);
    }
    errorCount = carried.errorCount;
    if (std::find(_levelLoadedIndexes.begin(), _levelLoadedIndexes.end(), _levelIndex) ==
        _levelLoadedIndexes.end())
        _levelLoadedIndexes.push_back(_levelIndex);
    onLevelLoaded.Invoke();
}

void GameController::LoadCurrentLevel() {
    // On first use the position comes from the user's last loaded level, or is 1 without a user.
    if (_levelIndex <= 0) {
        UserRecord* user = User();
        _levelIndex = user ? user->lastLoadedLevel.GetValue() : 1;
    }
    LoadLevel(_levelIndex);
}

void GameController::LevelComplete() {
    gameState = GameStates::AfterGame;
    _recordedNext.reset();
    // The completion, the random-replay count and the position Play goes on from are one save:
    // a game that ends at any moment after the completion reached the file opens the next level.
    auto advance = [this](UserRecord& user) {
        if (user.randomLevel)
            user.randomLevelCompleteCount = user.randomLevelCompleteCount + SafeInt(1);
        _recordedNext = ChooseNext(&user);
        ApplyNext(*_recordedNext, user);
    };
    if (UserDBManager::userCompleteLevel) {
        UserDBManager::userCompleteLevel->SetCompleteLevel(LevelIndex(), gameTime, "", advance);
    } else if (UserRecord* user = User(); user && user->randomLevel) {
        user->randomLevelCompleteCount = user->randomLevelCompleteCount + SafeInt(1);
        UserDBManager::SaveRecord(*user);
    }
    onLevelComplete.Invoke();
}

GameController::NextPosition GameController::ChooseNext(const UserRecord* user) {
    const int n = static_cast<int>(LevelOrders().size());
    const int completed = user ? user->levelCompleteCount.GetValue() : 0;
    NextPosition next{_levelIndex, std::nullopt};
    if (completed < n) {
        if (user && user->randomLevel) {
            next = {completed, false};
        } else if (next.index < n) {
            next.index += 1;
        } else {
            // The last position passed before every one was: past it lies no level, so play goes
            // on at the first position the count has not reached.
            next.index = completed + 1;
        }
    } else if (n > 0) {
        // Starting the list over keeps the level just played in it, so it never comes twice
        // in a row.
        if (static_cast<int>(_levelLoadedIndexes.size()) >= n) {
            _levelLoadedIndexes.clear();
            if (n > 1) _levelLoadedIndexes.push_back(_levelIndex);
        }
        next.index = URandom::gameplay().Range(1, n + 1);
        auto loaded = [&](int position) {
            return std::find(_levelLoadedIndexes.begin(), _levelLoadedIndexes.end(), position) !=
                   _levelLoadedIndexes.end();
        };
        for (int step = 0; step < n && loaded(next.index); ++step) next.index = next.index % n + 1;
        next.random = true;
    }
    return next;
}

void GameController::ApplyNext(const NextPosition& next, UserRecord& user) {
    if (next.random) user.randomLevel = *next.random;
    user.lastLoadedLevel = SafeInt(next.index);
}

void GameController::NextLevel() {
    UserRecord* user = User();
    // After a completion the next position was chosen and saved with it; a failed save is
    // tried again here.
    const NextPosition next = _recordedNext ? *_recordedNext : ChooseNext(user);
    _recordedNext.reset();
    _levelIndex = next.index;
    if (user) {
        ApplyNext(next, *user);
        UserDBManager::SaveRecord(*user);
    }
}

void GameController::Error() {
    errorCount += 1;
    if (UserRecord* user = User()) {
        user->mistakeCount = user->mistakeCount + SafeInt(1);
        UserDBManager::SaveRecord(*user);
    }
    SetLifeCount(LifeCount() - 1);
    onError.Invoke();
}

void GameController::SetTopPanelActive(bool value) {
    onSetTopPanelActive.Invoke(value);
}

// With no current level, any level counts as showing.
bool GameController::IsShowing(const BaseLevel& level) const {
    return !currentLevel || currentLevel.Get() == &level;
}

// Call before loading another level, since LoadLevel overwrites the position, start type and
// counters reported here.
void GameController::ReportLeave() {
    if (!AnalyticsService::instance) return;
    AnalyticsService::instance->LevelFinish("normal", 0, 0, "leave", errorCount,
                                            AnalyticsService::LevelName(LevelIndex()), _levelIndex,
                                            startType, hintUsed);
}

LevelHintView* GameController::HintView() {
    return Screen();
}

// Listeners are told even without analytics. The skip is reported twice: as a finish with the
// result "error", and as a separate event carrying the reason.
void GameController::SkipLevelComplete(const std::string& reason) {
    onLevelListChanged.Invoke();
    if (!AnalyticsService::instance) return;
    const std::string levelName = AnalyticsService::LevelName(LevelIndex());
    AnalyticsService::instance->LevelFinish("normal", 1, 0, "error", errorCount, levelName,
                                            _levelIndex, startType, hintUsed);
    AnalyticsService::instance->LevelErrorSkipFinish(levelName, reason);
}

}  // namespace unbroken

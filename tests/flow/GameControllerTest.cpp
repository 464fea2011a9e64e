// The game controller against a real profile in a temporary folder and a play order of its own:
// level order and fallback, start types, lives and mistakes, completion records and the choice
// of the next level.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "common/Platform.h"
#include "common/URandom.h"
#include "config/GameSettings.h"
#include "core/BaseLevel.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "flow/GameController.h"
#include "monetisation/AnalyticsService.h"
#include "monetisation/IAnalyticsProvider.h"
#include "persistence/DBManager.h"
#include "persistence/UserCompleteLevelRecord.h"
#include "persistence/UserCompleteLevelTable.h"
#include "persistence/UserDBManager.h"
#include "persistence/UserTable.h"
#include "support/TestFolder.h"

namespace unbroken {
namespace {

namespace fs = std::filesystem;

// Keeps the level events the game reports.
class LevelEvents : public IAnalyticsProvider {
  public:
    // One line per reported event in the order of the calls, so a test can compare the whole
    // sequence at once.
    std::vector<std::string> events;

    void Initialize() override {}
    void LevelStart(const std::string& diff, const std::string& levelName, int levelNumber,
                    const std::string& startType) override {
        // Gives, for example, "start normal level_7 1 new_game": difficulty, level name, position
        // in the play order, start type.
        events.push_back("start " + diff + " " + levelName + " " + std::to_string(levelNumber) +
                         " " + startType);
    }
    void LevelSkip(const std::string&, const std::string&) override {}
    void LevelFinish(const std::string& diff, int progress, int time, const std::string& result,
                     int mistakes, const std::string& levelName, int levelNumber,
                     const std::string& startType, int hint) override {
        // The fields are difficulty, progress, time, result, mistakes, level name, position, start
        // type and hints. "finish normal 1 0 error 1 level_3 2 new_game 0" thus has progress 1,
        // time 0, one mistake and no hints.
        events.push_back("finish " + diff + " " + std::to_string(progress) + " " +
                         std::to_string(time) + " " + result + " " + std::to_string(mistakes) +
                         " " + levelName + " " + std::to_string(levelNumber) + " " + startType +
                         " " + std::to_string(hint));
    }
    void LevelErrorSkipFinish(const std::string& levelName, const std::string& reason) override {
        events.push_back("skip " + levelName + " " + reason);
    }
    void TutorialStep(const std::string&, int) override {}
    void TutorialFinish() override {}
    void VideoAdsWatch(const std::string&, const std::string&, const std::string&,
                       const std::string&, bool) override {}
    void Transaction(const std::string&, const std::string&, float, const std::string&) override {}
    void LevelCompleteCount(int) override {}
    void RateUs(const std::string&, int) override {}
    void VideoAdsStared(const std::string&, const std::string&, const std::string&, bool) override {
    }
};

// Assets with the play order [7, 3]: Level0007 is the shipped roof, Level0003 the shipped house.
class GameControllerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = unbroken::testing::FreshTestFolder("controller");
        fs::create_directories(folder / "assets" / "Levels");
        fs::create_directories(folder / "assets" / "Settings");
        fs::create_directories(folder / "data");
        // Read before the root is changed: the settings and levels are copied from here, and
        // TearDown puts it back for tests that run later in the process.
        shippedRoot = engine::Resources::Root();
        std::ifstream in(shippedRoot + "/Settings/GameSettings.json");
        nlohmann::json settings = nlohmann::json::parse(in);
        // Only the play order is replaced; the other settings stay as shipped.
        settings["levelOrders"] = {7, 3};
        // The stream is a temporary, so the file is closed and complete at the end of this
        // statement, before anything reads it.
        std::ofstream(folder / "assets" / "Settings" / "GameSettings.json") << settings.dump();
        // Stored under number 7 although it is first in the order, so a mix-up between a position
        // and a level number shows up in the tests.
        CopyLevel("Level0001", "Level0007");
        CopyLevel("Level0003", "Level0003");
        // The placeholder that is placed when a level cannot be loaded.
        CopyLevel("Level0000", "Level0000");
        engine::Resources::SetRoot((folder / "assets").string());
        GameSettings::Reset();

        // The folder and device identifier must be set before DBManager::Init, so that the profile
        // is opened in the temporary folder.
        Platform::Current().persistentDataPath = (folder / "data").string();
        Platform::Current().deviceUniqueIdentifier = "controller-test";
        engine = std::make_unique<engine::Engine>();
        auto& loader = engine->SceneRoot().AddChild("Loader");
        DBManager::Init(&loader.AddComponent<engine::Component>());
        // The profile becomes ready over several frames, so up to 30 are run. If it is still not
        // ready, the assertion after the loop ends SetUp and the test body is skipped.
        for (int i = 0; i < 30 && !UserDBManager::WasInited(); ++i) engine->RunFrame(1.0f / 60);
        ASSERT_TRUE(UserDBManager::WasInited());

        engine->SceneRoot()
            .AddChild("Analytics")
            .AddComponent<AnalyticsService>()
            .AddProvider(&analytics);
        auto& node = engine->SceneRoot().AddChild("GameController");
        controller = &node.AddComponent<GameController>();
        // Set before the first frame runs, so the controller has its container from its first
        // update on.
        controller->levelContainer = &engine->SceneRoot().AddChild("Levels");
        engine->RunFrame(1.0f / 60);
    }
    // The profile is closed before its folder is removed, and the asset root and settings are
    // restored for later tests. One test destroys the engine in its body, so the calls before the
    // reset must also work without an engine; the reset itself then does nothing.
    void TearDown() override {
        UserDBManager::Shutdown();
        UserDBManager::Unload();
        DBManager::Unload();
        // Destroying the engine can still report a leave event to analytics. That member is
        // declared after the engine and would be destroyed first, so the engine has to go here and
        // not be left to the fixture's destructor.
        engine.reset();
        engine::Resources::SetRoot(shippedRoot);
        GameSettings::Reset();
        fs::remove_all(folder);
    }

    void CopyLevel(const std::string& from, const std::string& to) {
        fs::copy_file(shippedRoot + "/Levels/" + from + ".json",
                      folder / "assets" / "Levels" / (to + ".json"));
    }
    // Returns the live record by reference: tests change its fields in place and then store them
    // with SaveRecord.
    UserRecord& User() { return UserDBManager::user->Current(); }
    // Gives the placed node's name, or an empty string while no level is placed.
    std::string PlacedName() const {
        return controller->currentLevel ? controller->currentLevel->node().name : "";
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine->RunFrame(1.0f / 60);
    }

    fs::path folder;
    std::string shippedRoot;
    std::unique_ptr<engine::Engine> engine;
    // Belongs to a node of the engine's scene, so it must not be used once the engine is reset.
    GameController* controller = nullptr;
    LevelEvents analytics;
};

// A position in the play order, the level node expected for it, and whether the order has that
// position.
struct OrderCase {
    int position;
    const char* placed;
    bool found;
};

TEST_F(GameControllerTest, PositionsMapToLevelNumbersAndFallBackPastTheOrder) {
    for (OrderCase c :
         {OrderCase{1, "Level0007", true}, {2, "Level0003", true}, {3, "Level0000", false}}) {
        SCOPED_TRACE(c.position);
        // A fresh capture for each pass, so messages from an earlier load cannot satisfy this
        // one's checks.
        engine::LogCapture log;
        int loaded = 0, loadErrors = 0, begun = 0;
        // These handlers write to locals of the loop body, so the subscriptions are scoped to the
        // same pass and do not outlive the counters.
        const engine::Subscription<> a(controller->onLevelLoaded, [&] { ++loaded; });
        const engine::Subscription<> b(controller->onLevelLoadError, [&] { ++loadErrors; });
        const engine::Subscription<> d(controller->onLevelBeginLoad, [&] { ++begun; });
        // A failed load must leave the saved position alone: here it stays at 2 from the pass
        // before.
        const int savedBefore = User().lastLoadedLevel.GetValue();
        controller->LoadLevel(c.position);
        EXPECT_EQ(begun, 1);
        EXPECT_EQ(PlacedName(), c.placed);
        EXPECT_EQ(loaded, c.found ? 1 : 0);
        EXPECT_EQ(loadErrors, c.found ? 0 : 1);
        if (c.found) {
            EXPECT_TRUE(log.Contains(std::string("Load level ") + c.placed));
            EXPECT_EQ(User().lastLoadedLevel.GetValue(), c.position);
            EXPECT_EQ(controller->gameState, GameController::GameStates::InGame);
        } else {
            // The level number past the order is its length plus one.
            EXPECT_EQ(controller->LevelIndex(), 3);
            // Level0003.json exists in the folder, so it is the position past the order that
            // brings the placeholder, not a missing file.
            EXPECT_TRUE(log.Contains("Load level Level0003"));
            EXPECT_TRUE(log.ContainsError("Level 3 not found"));
            EXPECT_EQ(User().lastLoadedLevel.GetValue(), savedBefore);
        }
        // Gives the replaced level a frame to go away, which the child count after the loop relies
        // on.
        Step();
    }
    // Each load replaced the previous level.
    EXPECT_EQ(controller->levelContainer->childCount(), 1u);
}

TEST_F(GameControllerTest, MalformedTemplateIsNamedAndThePlaceholderIsPlaced) {
    // Overwrites the copy made in SetUp. The file is valid JSON but its line refers to a point "Z"
    // that is not defined, so it parses and fails only while the level is built. Position 2 leads
    // to this file.
    std::ofstream(folder / "assets" / "Levels" / "Level0003.json")
        << R"({"points": [{"name": "A", "x": 0, "y": 0}],
              "lines": [{"name": "bad", "pointA": "A", "pointB": "Z"}]})";
    engine::LogCapture log;
    int loadErrors = 0;
    controller->onLevelLoadError.Subscribe([&] { ++loadErrors; });
    controller->LoadLevel(2);
    EXPECT_EQ(PlacedName(), "Level0000");
    EXPECT_EQ(loadErrors, 1);
    EXPECT_TRUE(
        log.ContainsError("Level0003.json: line 'bad': 'pointB' names the missing point 'Z'"));
    EXPECT_TRUE(log.ContainsError("Level 3 not found"));
}

TEST_F(GameControllerTest, StartTypeFollowsProgressAndCompletedRecords) {
    struct Case {
        const char* what;
        int completedCount;
        bool recordOfLevel3;
        int position;
        const char* startType;
    };
    // Position 2 beyond a count of 0 is a new game, and positions up to the count are repeats. The
    // case with a completion record comes last because nothing in the loop removes the record
    // again.
    for (Case c : {Case{"beyond progress", 0, false, 2, "new_game"},
                   {"at progress", 2, false, 2, "repeat_game"},
                   {"below progress", 2, false, 1, "repeat_game"},
                   {"completed before, beyond progress", 0, true, 2, "replay_game"}}) {
        SCOPED_TRACE(c.what);
        User().levelCompleteCount = SafeInt(c.completedCount);
        EXPECT_TRUE(UserDBManager::SaveRecord(User()));
        // Records are kept by level number: 3 is the level at position 2.
        if (c.recordOfLevel3) UserDBManager::userCompleteLevel->SetCompleteLevel(3, 12, "");
        // The count is set and saved again so that the load is judged by the case's count,
        // whatever the completion record did to it.
        User().levelCompleteCount = SafeInt(c.completedCount);
        EXPECT_TRUE(UserDBManager::SaveRecord(User()));
        engine::LogCapture log;
        controller->LoadLevel(c.position);
        EXPECT_EQ(controller->startType, c.startType);
        EXPECT_TRUE(log.Contains(std::string("Start type ") + c.startType));
        Step();
    }
}

TEST_F(GameControllerTest, EachMistakeTakesOneLifeThenRaisesTheError) {
    controller->LoadLevel(1);
    ASSERT_EQ(controller->LifeCount(), 3);
    std::vector<std::string> events;
    controller->onLifeCountChanged.Subscribe(
        [&](int lives) { events.push_back("lives " + std::to_string(lives)); });
    controller->onError.Subscribe([&] { events.push_back("error"); });
    controller->Error();
    controller->Error();
    // The life is taken before the error is raised, so an error handler already sees the lowered
    // count.
    EXPECT_EQ(events, (std::vector<std::string>{"lives 2", "error", "lives 1", "error"}));
    EXPECT_EQ(controller->errorCount, 2);
    events.clear();
    // Two mistakes have left one life, so this sets the value it already has, and no change is
    // reported.
    controller->SetLifeCount(1);
    EXPECT_TRUE(events.empty());
    // A new load refills the lives and forgets the mistakes.
    controller->LoadLevel(1);
    EXPECT_EQ(controller->LifeCount(), 3);
    EXPECT_EQ(controller->errorCount, 0);
    EXPECT_EQ(events, (std::vector<std::string>{"lives 3"}));
}

TEST_F(GameControllerTest, CompletionIsRecordedUnderTheLevelNumber) {
    controller->LoadLevel(1);
    // 30 frames of 1/60 second make half a second; the check for more than 0.4 leaves some slack.
    Step(30);
    EXPECT_GT(controller->gameTime, 0.4f);
    int completions = 0;
    controller->onLevelComplete.Subscribe([&] { ++completions; });
    controller->LevelComplete();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(controller->gameState, GameController::GameStates::AfterGame);
    // Position 1 holds level 7, so the record is looked up under 7 and not under 1.
    auto* record = UserDBManager::userCompleteLevel->GetRecordById<UserCompleteLevelRecord>(7);
    ASSERT_NE(record, nullptr);
    EXPECT_NEAR(record->time, controller->gameTime, 1e-4);
    EXPECT_EQ(User().levelCompleteCount.GetValue(), 1);
    // Once the level is complete the game time must stand still, however many frames follow.
    const float frozen = controller->gameTime;
    Step(10);
    EXPECT_EQ(controller->gameTime, frozen);

    // With the random flag set, a completion goes to the random counter, not only to the ordinary
    // progress.
    User().randomLevel = true;
    EXPECT_TRUE(UserDBManager::SaveRecord(User()));
    controller->LevelComplete();
    EXPECT_EQ(User().randomLevelCompleteCount.GetValue(), 1);
}

TEST_F(GameControllerTest, NextLevelStepsThroughTheOrderThenReplaysAtRandom) {
    controller->LoadLevel(1);
    controller->NextLevel();
    EXPECT_EQ(controller->CurrentLevelIndex(), 2);
    EXPECT_EQ(User().lastLoadedLevel.GetValue(), 2);
    EXPECT_FALSE(User().randomLevel);
    // The last position passed before the others (reached through the level list): no level lies
    // past it, so play goes on at the first position the count has not reached.
    controller->NextLevel();
    EXPECT_EQ(controller->CurrentLevelIndex(), 1);
    EXPECT_EQ(User().lastLoadedLevel.GetValue(), 1);

    // Every position passed: a random position not loaded yet (only 1 was), so 2.
    User().levelCompleteCount = SafeInt(2);
    EXPECT_TRUE(UserDBManager::SaveRecord(User()));
    // The seed changes the draw but not the expected result, so the check does not hang on one
    // lucky draw.
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE(seed);
        URandom::Init(seed);
        controller->LoadLevel(1);
        controller->NextLevel();
        EXPECT_EQ(controller->CurrentLevelIndex(), 2);
        EXPECT_TRUE(User().randomLevel);
        EXPECT_EQ(User().lastLoadedLevel.GetValue(), 2);
    }
    // With both loaded the list starts over, but never with the level just played.
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE(seed);
        URandom::Init(seed);
        // With two positions and the one just played ruled out, only one choice is left: 2 must
        // lead to 1, and 1 to 2, for every seed.
        controller->LoadLevel(2);
        controller->NextLevel();
        EXPECT_EQ(controller->CurrentLevelIndex(), 1);
        controller->LoadLevel(1);
        controller->NextLevel();
        EXPECT_EQ(controller->CurrentLevelIndex(), 2);
    }

    // Back below the end of the order, a random replay returns to the progress position.
    User().levelCompleteCount = SafeInt(1);
    User().randomLevel = true;
    EXPECT_TRUE(UserDBManager::SaveRecord(User()));
    // The last pass above ended at position 2. The count of 1 is below the order's length, so play
    // moves to position 1 and the random flag is cleared.
    controller->NextLevel();
    EXPECT_EQ(controller->CurrentLevelIndex(), 1);
    EXPECT_FALSE(User().randomLevel);
}

TEST_F(GameControllerTest, LevelStartIsReportedAndQuittingMidLevelReportsALeave) {
    controller->LoadLevel(1);
    Step();
    controller->Error();
    controller->LoadLevel(3);  // the placeholder is no level start
    // Only the first load is listed: replacing a level during play adds no finish event, and the
    // placeholder adds no start.
    EXPECT_EQ(analytics.events, (std::vector<std::string>{"start normal level_7 1 new_game"}));
    controller->LoadLevel(1);
    Step();
    controller->Error();
    // Drops the start events, so that only what the shutdown reports is compared.
    analytics.events.clear();
    // Stands for quitting the game: the leave is reported while the engine is being destroyed. The
    // single mistake in it shows that the reload cleared the one made before.
    engine.reset();
    EXPECT_EQ(analytics.events,
              (std::vector<std::string>{"finish normal 0 0 leave 1 level_7 1 new_game 0"}));
}

TEST_F(GameControllerTest, SkipReportsAnErrorFinishAndTheReason) {
    controller->LoadLevel(2);
    controller->Error();
    analytics.events.clear();
    // Reports two events in a fixed order, first the finish with the result "error" and then the
    // skip with its reason. The level is named by its number, level_3, next to its position 2.
    controller->SkipLevelComplete("stuck");
    EXPECT_EQ(analytics.events,
              (std::vector<std::string>{"finish normal 1 0 error 1 level_3 2 new_game 0",
                                        "skip level_3 stuck"}));
}

TEST_F(GameControllerTest, LoadCurrentLevelResumesTheSavedPosition) {
    User().lastLoadedLevel = SafeInt(2);
    EXPECT_TRUE(UserDBManager::SaveRecord(User()));
    // No level has been loaded in this test, so the position can come only from the saved record.
    controller->LoadCurrentLevel();
    EXPECT_EQ(controller->CurrentLevelIndex(), 2);
    EXPECT_EQ(PlacedName(), "Level0003");
}

}  // namespace
}  // namespace unbroken

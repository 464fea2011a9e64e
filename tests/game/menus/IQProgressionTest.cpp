// IQ progression: rank by completed count, the shipped rank table, the bar's blocks and its
// completion animation, and the rank pop-up that opens only when a completion lifts the rank.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/BaseLevel.h"
#include "engine/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/GameController.h"
#include "menus/IQBar.h"
#include "menus/IQLevelPopup.h"
#include "menus/IQLevelPresenter.h"
#include "menus/IQLevelSettings.h"
#include "menus/IQRankWatcher.h"
#include "screens/GameWindow.h"
#include "support/GameHarness.h"

using namespace unbroken;

namespace {

// Checks how a count of completed levels becomes a rank, a filled bar and a rank pop-up. The rank
// rules and the settings table are tested by direct calls, the bar and the pop-up on a bare engine
// whose presenter reads its count from the fixture, and the bar once more inside the real game.
// The component tests follow one order: set the count, let the component take it as its starting
// point, change the count, report the completion and run frames. Without that starting point there
// would be no earlier value to tell a new completion from a replay.
std::vector<IQLevelData> Ranks(std::vector<int> requirements) {
    std::vector<IQLevelData> ranks;
    for (int r : requirements) {
        IQLevelData rank;
        rank.requirementLevelNumber = r;
        ranks.push_back(rank);
    }
    return ranks;
}

struct RankCase {
    int completed;
    int rank;
};

class RankByCount : public ::testing::TestWithParam<RankCase> {};

// A rank is held once completed + 1 reaches its requirement. Against 0, 10, 25, 50, nine completed
// levels give 9 + 1 = 10 and rank 1, while eight give 9 and stay at rank 0.
TEST_P(RankByCount, ARankIsReachedOneLevelBeforeItsRequirement) {
    EXPECT_EQ(IQLevelPresenter::RankFor(GetParam().completed, Ranks({0, 10, 25, 50})),
              GetParam().rank);
}

// The counts stand on both sides of a boundary: 8 and 9, 23 and 24, 48 and 49. 400 lies far past
// the last requirement and must stay at the last rank, 3, rather than run off the table.
INSTANTIATE_TEST_SUITE_P(Boundaries, RankByCount,
                         ::testing::Values(RankCase{0, 0}, RankCase{8, 0}, RankCase{9, 1},
                                           RankCase{23, 1}, RankCase{24, 2}, RankCase{48, 2},
                                           RankCase{49, 3}, RankCase{400, 3}),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names and needs them to be unique, so each count may appear in one
                             // row only.
                             return "Completed" + std::to_string(info.param.completed);
                         });

// The first rank is the floor. With a lone requirement of 5, counts of 0 and 3 fall short of it
// and still give rank 0, and 100 has no higher rank to reach.
TEST(IQRank, ASingleRankIsAlwaysRankZeroWhateverItsRequirement) {
    for (int n : {0, 3, 100}) EXPECT_EQ(IQLevelPresenter::RankFor(n, Ranks({5})), 0) << n;
}

// This rule differs from the rank lookup: at 9 the rank is already 1, but the requirement of 10
// counts as reached only at exactly 10, not at 9 or 11.
TEST(IQRank, OnlyAnExactRequirementCountsAsReached) {
    const auto ranks = Ranks({0, 10, 25});
    EXPECT_TRUE(IQLevelPresenter::RequirementReached(10, ranks));
    EXPECT_TRUE(IQLevelPresenter::RequirementReached(25, ranks));
    EXPECT_FALSE(IQLevelPresenter::RequirementReached(9, ranks));
    EXPECT_FALSE(IQLevelPresenter::RequirementReached(11, ranks));
}

TEST(IQSettings, ShippedTableStartsAtZeroRisesAndPresenterFillsTheFormats) {
    IQLevelSettings::Reset();
    IQLevelSettings& settings = IQLevelSettings::Instance();
    ASSERT_GE(settings.data.size(), 2u);
    EXPECT_EQ(settings.data.front().requirementLevelNumber, 0);
    // Requirements must rise strictly; two equal neighbours would leave a rank that no count could
    // stop at.
    for (size_t i = 1; i < settings.data.size(); ++i)
        EXPECT_GT(settings.data[i].requirementLevelNumber,
                  settings.data[i - 1].requirementLevelNumber);
    IQLevelPresenter presenter;
    const auto rows = presenter.LoadData();
    ASSERT_EQ(rows.size(), settings.data.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        // The rows come back as pointers to a more general type, so the cast checks that each one
        // really is rank data before its fields are read.
        const auto* rank = dynamic_cast<const IQLevelData*>(rows[i]);
        ASSERT_NE(rank, nullptr);
        EXPECT_EQ(rank->levelIdx, static_cast<int>(i));
        EXPECT_EQ(rank->levelNumberText, settings.levelNumberText);
        EXPECT_EQ(rank->levelRequirement, settings.levelRequirementText);
        EXPECT_EQ(rank->levelDescription, settings.levelDescriptionText);
    }
}

TEST(IQSettings, BrokenTablesAreRefusedNamingTheField) {
    // Each pair holds the text and a word the message must contain. In the last row 5 follows 10,
    // so the fault lies in the second entry and the message must name data[1].
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"data": []})", "data"},
        {R"({"levelNumberText": "x"})", "data"},
        {R"({"data": [{"requirementLevelNumber": 0}, {"requirementLevelNumber": "ten"}]})",
         "requirementLevelNumber"},
        {R"({"data": [{"requirementLevelNumber": 10}, {"requirementLevelNumber": 5}]})", "data[1]"},
    };
    for (const auto& [text, field] : cases) {
        try {
            // A table that is accepted reaches the failure line, and the loop goes on to the next
            // case. The catch takes std::runtime_error, which the JSON library's own exceptions do
            // not derive from, so a wrong value type must be reported by the settings code itself.
            IQLevelSettings::FromJson(nlohmann::json::parse(text));
            ADD_FAILURE() << "accepted " << text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(field), std::string::npos) << e.what();
        }
    }
}

// A bar of ten segments on a bare engine, fed by a count the test sets.
class IQBarTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Node& root = engine.SceneRoot();
        presenter = &root.AddChild("Presenter").AddComponent<IQLevelPresenter>();
        // The count is read through this function at the time it is needed, so assigning
        // `completed` is enough to change the player's progress.
        presenter->completedLevelCount = [this] { return completed; };
        engine::Node& row = root.AddChild("Bar");
        bar = &row.AddComponent<IQBar>();
        bar->presenter = presenter;
        bar->beginText = &row.AddChild("Begin").AddComponent<engine::Text>();
        bar->endText = &row.AddChild("End").AddComponent<engine::Text>();
        circle = &row.AddChild("Circle");
        bar->endCircleTransform = circle;
        // Ten segments match the block of ten levels that the end texts span, one segment for each
        // level.
        for (int i = 0; i < 10; ++i)
            bar->fillImages.emplace_back(&row.AddChild(std::string("S").append(std::to_string(i)))
                                              .AddComponent<engine::Image>());
    }

    // Counts segments at exactly 1, so one still filling is left out.
    int Full() const {
        return static_cast<int>(std::count_if(bar->fillImages.begin(), bar->fillImages.end(),
                                              [](const auto& f) { return f->fillAmount == 1; }));
    }
    float Fill(int i) const { return bar->fillImages[i]->fillAmount; }
    std::string Ends() const { return bar->beginText->text + "-" + bar->endText->text; }
    // Steps frames until the animation settles, returning the largest circle scale seen.
    float RunAnimation(double seconds = 2) {
        // Starts from the resting scale, so an animation without a pulse returns 1 and not 0.
        float peak = circle->localScale.x;
        for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
            engine.RunFrame(1.0 / 60);
            peak = std::max(peak, circle->localScale.x);
        }
        return peak;
    }

    engine::Engine engine;
    IQLevelPresenter* presenter = nullptr;
    IQBar* bar = nullptr;
    engine::Node* circle = nullptr;
    int completed = 0;
};

struct BlockCase {
    int completed;
    std::string ends;
    int full;
};

// The base fixture takes no parameter, so the parameter interface is added beside it and the plain
// tests can go on using the same base.
class IQBarBlocks : public IQBarTest, public ::testing::WithParamInterface<BlockCase> {};

// For 35 the block runs from 30 to 40 and 35 - 30 = 5 segments are full. A multiple of ten opens
// the next block empty: 10 shows "10-20" with none full.
TEST_P(IQBarBlocks, ShowsTheBlockAroundTheCountAndFillsWhatIsDoneOfIt) {
    completed = GetParam().completed;
    bar->UpdateBeginEnd();
    EXPECT_EQ(Ends(), GetParam().ends);
    EXPECT_EQ(Full(), GetParam().full);
    // The total alone would accept five full segments in any places; this requires them to run
    // from the first one without a gap, with the others empty.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Fill(i), i < GetParam().full ? 1.0f : 0.0f) << i;
}

INSTANTIATE_TEST_SUITE_P(Counts, IQBarBlocks,
                         ::testing::Values(BlockCase{0, "0-10", 0}, BlockCase{9, "0-10", 9},
                                           BlockCase{10, "10-20", 0}, BlockCase{19, "10-20", 9},
                                           BlockCase{35, "30-40", 5}),
                         [](const auto& info) {
                             return "Completed" + std::to_string(info.param.completed);
                         });

// Four completed levels fill segments 0 to 3, so the fifth fills segment 4. After one frame it
// must lie strictly between 0 and 1, which shows that the fill is animated and not set in one go.
TEST_F(IQBarTest, ACompletionFillsTheNextSegmentOverTimeWithoutAPulse) {
    completed = 4;
    bar->UpdateBeginEnd();
    completed = 5;
    bar->OnLevelComplete();
    engine.RunFrame(1.0 / 60);
    EXPECT_GT(Fill(4), 0);
    EXPECT_LT(Fill(4), 1);
    EXPECT_FLOAT_EQ(RunAnimation(), 1.0f);
    EXPECT_EQ(Full(), 5);
    EXPECT_EQ(Ends(), "0-10");
    EXPECT_EQ(bar->lastCompleteCount(), 5);
}

// Going from 19 to 20 fills the tenth segment of "10-20". The circle must grow past 1.4 without
// exceeding animateScale and return to 1, and the bar then shows "20-30" with no segment full.
TEST_F(IQBarTest, TheLastSegmentOfABlockPulsesAndTheBarMovesToTheNextBlock) {
    completed = 19;
    bar->UpdateBeginEnd();
    completed = 20;
    bar->OnLevelComplete();
    const float peak = RunAnimation();
    EXPECT_GT(peak, 1.4f);
    EXPECT_LE(peak, bar->animateScale);
    EXPECT_FLOAT_EQ(circle->localScale.x, 1.0f);
    EXPECT_EQ(Ends(), "20-30");
    EXPECT_EQ(Full(), 0);
}

TEST_F(IQBarTest, AReplayThatAddsNoRecordOnlyRefreshes) {
    completed = 7;
    bar->UpdateBeginEnd();
    // The count is still 7 when the completion is reported. One frame is enough for a real
    // completion to show in the next segment, so segment 7 at 0 means no animation began.
    bar->OnLevelComplete();
    engine.RunFrame(1.0 / 60);
    EXPECT_EQ(Full(), 7);
    EXPECT_EQ(Fill(7), 0);
}

// The pop-up and its watcher on a bare engine, over the shipped rank table (8 levels for rank 1).
class RankPopupTest : public ::testing::Test {
  protected:
    void SetUp() override {
        IQLevelSettings::Reset();
        engine::Node& root = engine.SceneRoot();
        presenter = &root.AddChild("Presenter").AddComponent<IQLevelPresenter>();
        presenter->completedLevelCount = [this] { return completed; };
        // Built inactive, as the scene is, so the pop-up wakes with its references set.
        engine::Node& holder = root.AddChild("Popup");
        holder.SetActive(false);
        popup = &holder.AddComponent<IQLevelPopup>();
        card = &holder.AddChild("Card");
        card->SetActive(false);
        popup->popUp = card;
        popup->popUpNewLevelNumber = &card->AddChild("Number").AddComponent<engine::Text>();
        popup->nextLevelRequired = &card->AddChild("Next").AddComponent<engine::Text>();
        badge = &root.AddChild("Badge").AddComponent<engine::Text>();
        popup->iqLevelNumber = badge;
        watcher = &holder.AddComponent<IQRankWatcher>();
        watcher->presenter = presenter;
        watcher->popup = popup;
        // Activation comes last, after the card, the texts, the presenter and the watcher's links
        // are set; waking the holder earlier would run the components with null references.
        holder.SetActive(true);
    }
    void StepSeconds(double s) {
        for (int f = 0; f < static_cast<int>(s * 60); ++f) engine.RunFrame(1.0 / 60);
    }

    engine::Engine engine;
    IQLevelPresenter* presenter = nullptr;
    IQLevelPopup* popup = nullptr;
    IQRankWatcher* watcher = nullptr;
    engine::Node* card = nullptr;
    engine::Text* badge = nullptr;
    int completed = 0;
};

struct PopupCase {
    int before, after;
    bool opens;
};

class RankPopupCases : public RankPopupTest, public ::testing::WithParamInterface<PopupCase> {};

TEST_P(RankPopupCases, OpensOnlyWhenTheCompletionLiftsTheRank) {
    completed = GetParam().before;
    engine.RunFrame(1.0 / 60);  // the watcher takes the starting rank
    completed = GetParam().after;
    watcher->OnLevelComplete();
    // The watcher waits for its delay before it opens the card. The extra 0.2 seconds keep the
    // check clear of the frame where the delay ends.
    StepSeconds(watcher->delay + 0.2);
    EXPECT_EQ(card->activeSelf(), GetParam().opens);
    EXPECT_EQ(popup->popUpEnabled(), GetParam().opens);
}

// Rank 1 needs 8, so 7 completed levels reach it (7 + 1 = 8) and 6 do not. From 7 to 8 the rank
// stays 1, 7 to 7 is a replay, and 13 to 14 reaches the requirement of 15 for rank 2.
INSTANTIATE_TEST_SUITE_P(Completions, RankPopupCases,
                         ::testing::Values(PopupCase{6, 7, true}, PopupCase{5, 6, false},
                                           PopupCase{7, 7, false}, PopupCase{7, 8, false},
                                           PopupCase{13, 14, true}),
                         [](const auto& info) {
                             return "From" + std::to_string(info.param.before) + "To" +
                                    std::to_string(info.param.after);
                         });

TEST_F(RankPopupTest, TheCardNamesTheNewRankAndTheLevelsLeftAndClosesOnRequest) {
    completed = 6;
    engine.RunFrame(1.0 / 60);
    EXPECT_FALSE(badge->node().activeSelf());  // no badge before a rank was announced
    completed = 7;
    watcher->OnLevelComplete();
    StepSeconds(watcher->delay + 0.2);
    ASSERT_TRUE(card->activeSelf());
    EXPECT_EQ(popup->currentLevelIdx(), 1);
    // The player sees ranks counted from 1, so index 1 reads "IQ 2".
    EXPECT_EQ(popup->popUpNewLevelNumber->text, "IQ 2");
    // Rank 2 needs 15: 15 - 7 - 1 levels remain before it is reached.
    EXPECT_EQ(popup->nextLevelRequired->text, "7 levels to the next rank");
    // The badge was hidden at the start and must appear once the card has closed, showing the same
    // rank as the card did.
    popup->DisablePopup();
    StepSeconds(0.1);
    EXPECT_FALSE(card->activeSelf());
    EXPECT_TRUE(badge->node().activeSelf());
    EXPECT_EQ(badge->text, "IQ 2");
}

// The bar on the real game screen follows the controller's completion event.
TEST(IQBarInGame, ACompletedLevelFillsTheFirstSegment) {
    unbroken::testing::GameHarness game;
    ASSERT_TRUE(game.BootToGame());
    GameWindow* window = GameWindowOf(*GameController::instance);
    ASSERT_TRUE(window->progress.iqBar);
    auto* bar = window->node().GetComponentInChildren<IQBar>(true);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->beginText->text, "0");
    EXPECT_EQ(bar->endText->text, "10");
    EXPECT_EQ(bar->fillImages[0]->fillAmount, 0);
    // The level is not played here, so its flag is set by hand before the controller is told of
    // the completion.
    GameController::instance->currentLevel->complete = true;
    GameController::instance->LevelComplete();
    // One second gives the fill time to finish, so the segment can be compared with exactly 1.
    game.StepSeconds(1);
    EXPECT_EQ(bar->fillImages[0]->fillAmount, 1);
    EXPECT_EQ(bar->fillImages[1]->fillAmount, 0);
    EXPECT_EQ(bar->lastCompleteCount(), 1);
}

}  // namespace

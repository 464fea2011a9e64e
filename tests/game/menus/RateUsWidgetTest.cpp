// The rating prompt in the running game: star choice, the report, the rated flag and the store
// redirect one frame after the prompt closes.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "flow/GameController.h"
#include "menus/RateUsWidget.h"
#include "persistence/UserDBManager.h"
#include "persistence/UserRecord.h"
#include "persistence/UserTable.h"
#include "screens/GameWindow.h"
#include "services/UrlOpener.h"
#include "support/GameHarness.h"
#include "support/RecordingOpener.h"

using namespace unbroken;
using unbroken::testing::GameHarness;
using unbroken::testing::RecordingOpener;

namespace {

// Opens the rating prompt in a booted game, taps its stars and buttons, and checks the lit stars,
// the profile's rated flag, the reported event and the store link. A recording opener is set
// before the game boots, so a link ends up in a list the tests can read. The confirming cases run
// as parameters over the same fixture, and leaving the prompt has its own test.
class RateUsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        UrlOpener::SetCurrent(&opener);
        ASSERT_TRUE(game.BootToGame());
        window = GameWindowOf(*GameController::instance);
        window->ShowRateUsWidget();
        widget = window->rateUsWidget->GetComponent<RateUsWidget>();
        ASSERT_NE(widget, nullptr);
    }
    // Runs before the members are destroyed, so the static pointer is cleared while the opener
    // still exists.
    void TearDown() override { UrlOpener::SetCurrent(nullptr); }

    bool Lit(int i) const { return widget->stars[i]->activeSelf(); }
    bool RateEnabled() const {
        return widget->buttonRate->GetComponent<engine::Button>()->interactable;
    }
    std::vector<nlohmann::ordered_json> RateEvents() const {
        std::vector<nlohmann::ordered_json> found;
        for (const auto& r : game.eventMetrics().OfKind("event"))
            if (r["name"] == "rate_us") found.push_back(r["parameters"]);
        return found;
    }
    // Star indices start at 0, so Star4 is the fifth star.
    std::string Star(int i) const {
        return "Game/Canvas/Screens/GameWindow/RateUs/Card/Stars/Star" + std::to_string(i);
    }

    // Declared before game and so destroyed after it, which keeps the opener alive while the game
    // shuts down.
    RecordingOpener opener;
    GameHarness game;
    GameWindow* window = nullptr;
    RateUsWidget* widget = nullptr;
};

}  // namespace

TEST_F(RateUsTest, OpensWithNoStarAndTheConfirmButtonOff) {
    EXPECT_EQ(widget->currentRate, -1);
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(Lit(i));
    EXPECT_FALSE(RateEnabled());
    EXPECT_FALSE(UserDBManager::user->Current().isShowRateDialog);
}

// star is the index tapped, from 0, and reported is the number sent, from 1: tapping index 2
// reports 3.
struct RateCase {
    int star;
    int reported;
    bool opensStore;
};

class RateChoice : public RateUsTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(RateChoice, ConfirmReportsMarksRatedAndOnlyFiveStarsOpenTheStore) {
    ASSERT_TRUE(game.Tap(Star(GetParam().star)));
    // A choice lights every star up to and including it: index 3 lights 0 to 3 and leaves 4 dark.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Lit(i), i <= GetParam().star) << i;
    EXPECT_TRUE(RateEnabled());
    ASSERT_TRUE(game.Tap("Game/Canvas/Screens/GameWindow/RateUs/Card/RateButton"));
    EXPECT_FALSE(window->rateUsWidget->activeSelf());
    EXPECT_TRUE(UserDBManager::user->Current().isRateGame);
    // The prompt is already closed, but the redirect comes a frame later; checking at once would
    // miss it, or pass too early where none is expected.
    game.Step(2);
    const auto events = RateEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["show_reason"], "after_0_levels");
    EXPECT_EQ(events[0]["rate_result"], GetParam().reported);
    if (GetParam().opensStore) {
        ASSERT_EQ(opener.opened.size(), 1u);
        EXPECT_EQ(opener.opened[0].rfind("market://details?id=", 0), 0u);
    } else {
        EXPECT_TRUE(opener.opened.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Stars, RateChoice,
                         ::testing::Values(RateCase{2, 3, false}, RateCase{3, 4, false},
                                           RateCase{4, 5, true}),
                         [](const auto& info) {
                             // Names each case by the reported number, for example Stars3.
                             return "Stars" + std::to_string(info.param.reported);
                         });

TEST_F(RateUsTest, LeavingReportsZeroAndKeepsTheGameUnrated) {
    // A star is chosen first, so the zero below comes from leaving and not from an empty choice.
    ASSERT_TRUE(game.Tap(Star(1)));
    ASSERT_TRUE(game.Tap("Game/Canvas/Screens/GameWindow/RateUs/Card/LaterButton"));
    EXPECT_FALSE(window->rateUsWidget->activeSelf());
    EXPECT_FALSE(UserDBManager::user->Current().isRateGame);
    const auto events = RateEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["rate_result"], 0);
    game.Step(2);
    EXPECT_TRUE(opener.opened.empty());
}

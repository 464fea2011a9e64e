// The back action over the ending closes the ending, as its own button does; the game screen
// and its completion stay.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/BackNavigation.h"
#include "config/GameSettings.h"
#include "core/BaseLevel.h"
#include "flow/GameController.h"
#include "persistence/UserDBManager.h"
#include "persistence/UserTable.h"
#include "screens/GameWindow.h"
#include "screens/WindowManager.h"
#include "support/GameHarness.h"
#include "support/HintPath.h"

namespace unbroken {
namespace {

using testing::GameHarness;

TEST(EndingBack, TheBackActionClosesTheEndingAndTheGameScreenStays) {
    GameHarness game{GameHarness::FastAds()};
    ASSERT_TRUE(game.BootToGame());
    // The size of the play order serves as the number of its last level: with 50 entries, 49 are
    // recorded as complete and level 50 is loaded, so finishing it leaves none to play.
    const int last = static_cast<int>(GameSettings::Instance().levelOrders.size());
    UserRecord& user = UserDBManager::user->Current();
    user.levelCompleteCount = SafeInt(last - 1);
    ASSERT_TRUE(UserDBManager::SaveRecord(user));

    GameController::notPlayAdsBeforeLevel = true;
    GameController::instance->LoadLevel(last);
    game.StepSeconds(1.5);
    // Read only after the load has had its 1.5 seconds; the hint path below is taken from this
    // level.
    BaseLevel* level = GameController::instance->currentLevel.Get();
    ASSERT_NE(level, nullptr);
    game.backend().DragWorld(testing::HintWorldPath(*level), 480);
    game.backend().Release();
    GameWindow* window = GameWindowOf(*GameController::instance);
    // The pointer is tested before activeSelf, so a widget not yet there counts as not shown; the
    // wait gives up after 600.
    ASSERT_TRUE(game.backend().StepUntil(
        [&] { return window->endingWidget && window->endingWidget->activeSelf(); }, 600))
        << "the last level's completion shows the ending";

    BackNavigation::Back();
    game.Step(2);
    EXPECT_FALSE(window->endingWidget->activeSelf());
    // A current window of another type casts to null and fails the comparison, since window was
    // already dereferenced above.
    EXPECT_EQ(dynamic_cast<GameWindow*>(WindowManager::CurrentWindow()), window)
        << "the back action went past the ending to another screen";
}

}  // namespace
}  // namespace unbroken

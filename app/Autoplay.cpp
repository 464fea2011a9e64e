// The autoplay loop over the real game scene.
#include "app/Autoplay.h"

#include <cstdio>
#include <vector>

#include "core/BaseLevel.h"
#include "core/ControlPoint.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "flow/GameController.h"
#include "menus/IQLevelPopup.h"
#include "platform/headless/HeadlessBackend.h"
#include "screens/GameWindow.h"

namespace unbroken {
namespace {

// These limits count frames, not seconds, so 60 * 30 allows 1800 steps of the backend. This one
// bounds EnterGame and both waits for a level in Run.
constexpr int BootFrames = 60 * 30;
constexpr int CompletionFrames = 60 * 10;
// Besides the wait for the next-level button, this also bounds the closing of an advertisement in
// CloseAdvertisement.
constexpr int NextLevelFrames = 60 * 30;
constexpr const char* AdOverlayPath = "DontDestroyOnLoad/Services/AdOverlay";
constexpr const char* AdCloseButtonPath = "DontDestroyOnLoad/Services/AdOverlay/CloseButton";
constexpr const char* DailyCollectPath =
    "Game/Canvas/Screens/MenuWindow/DailyReward/Card/CollectButton";
constexpr const char* PlayButtonPath = "Game/Canvas/Screens/MenuWindow/PlayButton";

bool Active(const engine::Ref<engine::Node>& node) {
    return node && node->activeInHierarchy();
}

// The progress widgets hold the pop-up under a more general type, hence the cast. A missing
// pop-up, one of another type and one without its panel all give nullptr, and RequestNextLevel
// uses the button only after Reachable accepts it.
engine::Node* RankPopupOkButton(const GameWindow& game) {
    const auto* popup = dynamic_cast<const IQLevelPopup*>(game.progress.iQLevelResultPopUp.Get());
    return popup && popup->popUp ? popup->popUp->Find("Card/OkButton") : nullptr;
}

}  // namespace

// Steps the game until the controller holds a playable level, and returns nullptr when maxFrames
// run out first. The controller is looked up again on every pass because it may not exist yet
// during boot.
BaseLevel* Autoplay::WaitForLevel(const engine::Ref<BaseLevel>& previous, int maxFrames) {
    BaseLevel* found = nullptr;
    _backend.StepUntil(
        [&] {
            GameController* controller = GameController::instance;
            BaseLevel* level = controller ? controller->currentLevel.Get() : nullptr;
            // After a finished level the controller can still hold that same level, so previous
            // and complete both rule it out. With a null previous, as on the first call, the
            // comparison is skipped. No control points means the graph is not built yet.
            if (!level || (previous && level == previous.Get()) || level->complete ||
                level->controlPoints().empty())
                return false;
            found = level;
            return true;
        },
        maxFrames);
    return found;
}

void Autoplay::CloseAdvertisement() {
    auto& engine = *engine::Engine::Current();
    // The game asks for its before-level advertisement as it places the level.
    _backend.Step(2);
    // Ends at once when no overlay is up. A tap does not end the wait: the predicate returns false
    // after it, and a later pass confirms that the overlay has really gone.
    _backend.StepUntil(
        [&] {
            engine::Node* overlay = engine.Find(AdOverlayPath);
            if (!overlay || !overlay->activeInHierarchy()) return true;
            engine::Node* close = engine.Find(AdCloseButtonPath);
            if (_backend.Reachable(close)) _backend.Tap(*close);
            return false;
        },
        NextLevelFrames);
}

// Traces one level and returns whether its completion was reported. Mistakes are counted from zero
// through the caller's variable and do not stop the drag, so a level can be completed and still
// have mistakes.
bool Autoplay::PlayLevel(BaseLevel& level, int& mistakes) {
    CloseAdvertisement();
    GameController& controller = *GameController::instance;
    mistakes = 0;
    bool reported = false;
    // The handlers write to reported and mistakes by reference. Both subscriptions are locals
    // declared after reported, so they are destroyed before it.
    const engine::Subscription<> onError(controller.onError, [&] { ++mistakes; });
    const engine::Subscription<> onComplete(controller.onLevelComplete, [&] { reported = true; });

    std::vector<engine::Vec3> path;
    const float length = level.hintLength();
    const float step = FingerSpeed * _backend.frameTime();
    // One sample for each frame of finger travel. With a frame time of 1/60 the step is 480 / 60 =
    // 8 units, so a path 100 long is sampled at 0, 8 and so on up to 96.
    for (float len = 0; len < length; len += step) path.push_back(level.GetHintWorldPosition(len));
    // The loop stops short of the full length, so the exact end is added here; without it the
    // finger in that example would lift 4 units early.
    path.push_back(level.GetHintWorldPosition(length));
    // Lets the wait below end early if the level goes away before reporting; the result is then
    // false.
    engine::Ref<BaseLevel> alive(&level);
    _backend.DragWorld(path, FingerSpeed);
    _backend.Release();
    _backend.StepUntil([&] { return reported || !alive; }, CompletionFrames);

    return reported;
}

// Without a game window there is no button to press, so the controller is advanced and loaded
// directly. Otherwise the wait below clears whatever covers the next-level button and then taps
// it.
void Autoplay::RequestNextLevel(GameController& controller) {
    GameWindow* game = GameWindowOf(controller);
    if (!game) {
        controller.NextLevel();
        controller.LoadCurrentLevel();
        return;
    }
    // The completion sequence ends by showing the next-level button; a rating prompt on the
    // way is dismissed as a player who does not rate would, and an advertisement, a new rank's
    // pop-up and the ending after the last level are closed with their own buttons once they
    // appear (the ending's lines go to standard output).
    auto& engine = *engine::Engine::Current();
    // Several panels can come up in an order not known beforehand, so every pass tries each of
    // them and the wait ends only when the next-level button can be pressed.
    const bool shown = _backend.StepUntil(
        [&] {
            if (Active(game->rateUsWidget)) game->HideRateUsWidget();
            engine::Node* close = engine.Find(AdCloseButtonPath);
            if (_backend.Reachable(close)) _backend.Tap(*close);
            engine::Node* rankOk = RankPopupOkButton(*game);
            if (_backend.Reachable(rankOk)) _backend.Tap(*rankOk);
            engine::Node* endingContinue =
                game->endingWidget ? game->endingWidget->Find("Card/ContinueButton") : nullptr;
            if (_backend.Reachable(endingContinue)) {
                // The lines are read before the tap that closes the ending.
                for (const auto& line :
                     {game->endingLevels, game->endingTime, game->endingMistakes})
                    if (line) std::printf("autoplay: ending: %s\n", line->text.c_str());
                std::fflush(stdout);
                _backend.Tap(*endingContinue);
            }
            return Active(game->completePanel.buttonNextLevel) &&
                   _backend.Reachable(game->completePanel.buttonNextLevel.Get());
        },
        NextLevelFrames);
    // The button is dereferenced only after the wait has found it active. If it never showed, or
    // the tap did not land, the current level is loaded directly.
    if (shown && _backend.Tap(*game->completePanel.buttonNextLevel)) return;
    controller.LoadCurrentLevel();
}

// The game opens on the menu: the day's reward is collected when offered and play is pressed,
// as a player does.
void Autoplay::EnterGame() {
    auto& engine = *engine::Engine::Current();
    _backend.StepUntil(
        [&] {
            GameController* controller = GameController::instance;
            if (controller && controller->currentLevel) return true;
            // At most one tap per pass: the reward is tried before play, and the break lets the
            // game react before the buttons are looked up again.
            for (const char* path : {DailyCollectPath, PlayButtonPath}) {
                engine::Node* button = engine.Find(path);
                if (_backend.Reachable(button)) {
                    _backend.Tap(*button);
                    break;
                }
            }
            return false;
        },
        BootFrames);
}

// Stops at the first level that is not completed, while a mistake only spoils the result. With
// count 3 and one mistake in the second level, three lines are written and the result is false.
bool Autoplay::Run(int count, std::ostream& out) {
    EnterGame();
    BaseLevel* level = WaitForLevel(nullptr, BootFrames);
    if (!level) {
        out << "autoplay: the game placed no level\n";
        return false;
    }
    bool ok = true;
    for (int i = 1; i <= count; ++i) {
        GameController& controller = *GameController::instance;
        // Read before play, so the report names the level as it stood when tracing began, even if
        // completion moves the controller on.
        const int position = controller.CurrentLevelIndex();
        const std::string name = GameController::LevelName(controller.LevelIndex());
        int mistakes = 0;
        const bool completed = PlayLevel(*level, mistakes);
        out << "autoplay: level " << position << " (" << name
            << "): " << (completed ? "complete" : "not complete") << ", " << mistakes
            << (mistakes == 1 ? " mistake" : " mistakes") << "\n";
        // Out at once: a run killed right after may not leave its reports unsaid.
        out.flush();
        ok = ok && completed && mistakes == 0;
        if (!completed || i == count) break;
        // Handed to WaitForLevel so that the level just played is not taken for its successor.
        const engine::Ref<BaseLevel> played(level);
        RequestNextLevel(controller);
        BaseLevel* next = WaitForLevel(played, BootFrames);
        if (!next) {
            out << "autoplay: no level followed " << name << "\n";
            return false;
        }
        level = next;
    }
    return ok;
}

}  // namespace unbroken

// Layout of the hint, key, skip and feedback widgets. Popups are centred cards over a dimmed
// screen; tapping the dimmed area closes them, like their close button. Node names are stable
// for scripts ("Game/Canvas/Screens/GameWindow/SkipLevel/Card/SkipButton").
#include "app/GameSceneWidgets.h"

#include <optional>

#include <string>
#include <vector>

#include "app/UiKit.h"
#include "config/GameSettings.h"
#include "core/BaseLevel.h"
#include "engine/Animation.h"
#include "engine/AnimationCurve.h"
#include "engine/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "flow/GameController.h"
#include "screens/ErrorWidget.h"
#include "screens/GameWindow.h"
#include "screens/GameWindowAnimation.h"
#include "screens/HideAndDestroy.h"
#include "screens/LifeWidget.h"
#include "screens/NeedMoreKeysWidget.h"
#include "screens/PreCompleteWidget.h"
#include "screens/SkipLevelWidget.h"
#include "services/Theme.h"

namespace unbroken {
namespace {

using engine::Vec2;
using ui::ButtonLabel;
using ui::Localized;

// A text that counts `count` things, in the plural form its language uses for that number.
engine::Text& Counted(engine::Text& text, const std::string& id, int count) {
    // The count goes in twice: as the text that fills the placeholder and as the number that picks
    // the plural form, so both must come from the same value.
    return Localized(text, id, {std::to_string(count)}, count);
}

// Adds a tap handler next to those the button already has. A missing node, or a node without a
// Button, is skipped silently, so callers can pass the result of Find unchecked.
void OnClick(engine::Node* node, std::function<void()> action) {
    if (!node) return;
    if (auto* button = node->GetComponent<engine::Button>())
        button->onClick.Subscribe(std::move(action));
}

// A hidden full-screen popup: a dimmed backdrop that closes it when tapped, and a card.
engine::Node& Popup(engine::Node& screen, const std::string& name, Vec2 cardSize,
                    std::function<void()> close, engine::Node*& card) {
    const auto& theme = Theme::Current();
    engine::Node& popup = screen.AddChild(name);
    popup.Stretch();
    ui::Panel(popup, theme.overlay);
    // The handler is copied here because the close button below takes the original by move;
    // swapping the two steps would leave the backdrop with an empty handler.
    popup.AddComponent<engine::Button>().onClick.Subscribe(close);
    // Hands the card back through the out parameter, so the caller can fill it after this returns.
    card = &ui::Box(popup, "Card", cardSize);
    ui::Panel(*card, theme.surface, Theme::CornerRadius);
    // The card swallows taps so only the backdrop closes the popup.
    card->AddComponent<engine::Button>();
    // The anchor {1, 1} is the card's top right corner, and the negative offsets bring the button
    // inwards from it.
    ui::IconButton(*card, "CloseButton", "UI/close", {ui::Touch, ui::Touch},
                   {-ui::Touch * 0.6f, -ui::Touch * 0.6f}, theme.surfaceAlt, std::move(close),
                   {1, 1});
    // The popup starts inactive, and the callers go on adding their content while it is hidden.
    popup.SetActive(false);
    return popup;
}

// Each template is a function that dresses a bare node. The names registered here are the ones
// BuildGameWidgets and BuildErrorMarkers hand out, so this must run before anything creates a node
// from them.
void RegisterGameTemplates() {
    engine::Templates::Register(HintPointTemplate, [](engine::Node& dot) {
        dot.SetSize({10, 10});
        auto& image = dot.AddComponent<engine::Image>();
        image.cornerRadius = 1e4f;  // a disc at any size
        image.raycastTarget = false;
        // Neither the image nor the group takes taps, so a dot never blocks what lies under it.
        dot.AddComponent<engine::CanvasGroup>().blocksRaycasts = false;
        dot.AddComponent<HideAndDestroy>().useScale = true;
    });
    engine::Templates::Register(TutorialHandTemplate, [](engine::Node& hand) {
        // The fingertip is at the node's origin: the picture hangs below and right of it.
        hand.SetSize({1, 1});
        // With the 150-unit box centred on {50, -70}, the picture spans x from -25 to 125 and y
        // from -145 to 5. The origin is thus near its top left, where the fingertip is; a new
        // sprite may need another offset.
        engine::Node& picture = ui::Box(hand, "Picture", {150, 150}, {50, -70});
        auto& image = picture.AddComponent<engine::Image>();
        image.sprite = "UI/hand";
        image.color = Theme::Current().textPrimary;
        image.raycastTarget = false;
    });
    engine::Templates::Register(ErrorMarkerTemplate, [](engine::Node& marker) {
        const auto& theme = Theme::Current();
        marker.SetSize({110, 110});
        // A radius of 55 is half the 110 side, which makes the marker a disc; change the two
        // together.
        ui::Panel(marker, theme.error.WithAlpha(0.85f), 55).raycastTarget = false;
        ui::Icon(marker, "Cross", "UI/close", {56, 56}, {}, theme.textOnAccent).raycastTarget =
            false;
        auto& group = marker.AddComponent<engine::CanvasGroup>();
        group.blocksRaycasts = false;
        auto& widget = marker.AddComponent<ErrorWidget>();
        auto& anima = marker.AddComponent<engine::Animation>();
        anima.clip = engine::AnimationClip::Load(ErrorMarkerClip);
        // The widget points at components on its own node, so they live and die with the marker.
        widget.anima = &anima;
        widget.canvasGroup = &group;
        widget.showTime = 0.6f;
        widget.playProgramAnimation = true;
    });
}

// The button itself must already be in the bottom bar; this only adds its action and caption. The
// handler keeps a reference to the window, which must outlive the button.
void BuildHintButton(engine::Node& screen, GameWindow& game) {
    const auto& theme = Theme::Current();
    engine::Node* button = screen.Find("BottomBar/HintButton");
    if (!button) return;
    OnClick(button, [&game] { game.OnShowHintButtonClicked(); });
    Localized(
        ui::Label(
            *button, "Caption",
            {.size = 36, .color = theme.textSecondary, .box = {260, 50}, .position = {0, -120}}),
        "game_hint");
}

void BuildSkipButton(engine::Node& screen, GameWindow& game) {
    const auto& theme = Theme::Current();
    engine::Node* bar = screen.Find("BottomBar");
    if (!bar) return;
    // Unlike the hint button, this one is created here, anchored to the middle of the bar's right
    // edge and set 180 units in.
    auto& skip = ui::IconButton(
        *bar, "SkipButton", "UI/skip", {ui::Touch * 1.3f, ui::Touch * 1.3f}, {-180, 0},
        theme.surface,
        [&game] {
            // The level is looked up on each tap instead of being captured, because the
            // controller's current level can change while the button stays.
            const BaseLevel* level =
                GameController::instance ? GameController::instance->currentLevel.Get() : nullptr;
            // A tap does nothing without a level, on a completed one, or while the popup pointer
            // is unset. The popup is built after this button, so the pointer can only be read at
            // tap time.
            if (!level || level->complete || !game.popups.skipLevelWidget) return;
            // Nothing is skipped yet: the popup gets the current cost and the action to run once
            // the player confirms.
            game.popups.skipLevelWidget->Show(GameSettings::Instance().skipCostInKeys,
                                              [&game] { game.OnConfirmSkipLevel(); });
        },
        {1, 0.5f});
    Localized(
        ui::Label(
            skip.node(), "Caption",
            {.size = 36, .color = theme.textSecondary, .box = {260, 50}, .position = {0, -120}}),
        "game_skip");
    game.completePanel.buttonSkip = &skip.node();
}

// The skip confirmation offers both routes: keys (the main button, with the cost) and a video.
SkipLevelWidget& BuildSkipConfirmation(engine::Node& screen, GameWindow& game) {
    const auto& theme = Theme::Current();
    engine::Node* card = nullptr;
    // The widget does not exist yet, so the close handler reaches it through the window's popups
    // when tapped, and does nothing until that pointer is set.
    engine::Node& popup = Popup(
        screen, "SkipLevel", {900, 700},
        [&game] {
            if (game.popups.skipLevelWidget) game.popups.skipLevelWidget->OnButtonCloseClicked();
        },
        card);
    auto& widget = popup.AddComponent<SkipLevelWidget>();

    auto& title = Localized(
        ui::Label(
            *card, "Title",
            {.size = 64, .color = theme.textPrimary, .box = {700, 100}, .position = {0, 230}}),
        "game_skip");
    title.bold = true;
    Counted(
        ui::Label(
            *card, "Message",
            {.size = 46, .color = theme.textSecondary, .box = {780, 140}, .position = {0, 110}}),
        "skip_level_offer", GameSettings::Instance().skipCostInKeys);

    // The button is made with an empty caption, which the localized text below fills in.
    auto& keys =
        ui::TextButton(*card, "SkipButton", "", {620, ui::Touch * 1.15f}, {0, -50}, theme.accent,
                       theme.textOnAccent, [&widget] { widget.OnButtonSkipClicked(); });
    // The caption keeps clear of the key and the cost on the right; long words shrink to fit.
    auto& skipCaption = Localized(ButtonLabel(keys), "game_skip").node().rect();
    // Across the 620-wide button, which spans -310 to 310, the caption takes -280 to 80, the key
    // icon 118 to 182 and the cost box 180 to 270. Widening the caption by more than about 70
    // would run it into the icon.
    skipCaption.anchoredPosition = {-100, 0};
    skipCaption.sizeDelta.x = 360;
    ui::Icon(keys.node(), "KeyIcon", "UI/key", {64, 64}, {150, 0}, theme.key).raycastTarget = false;
    auto& costText = ui::Label(keys.node(), "Cost",
                               {.text = std::to_string(GameSettings::Instance().skipCostInKeys),
                                .size = 54,
                                .color = theme.textOnAccent,
                                .box = {90, 80},
                                .position = {225, 0}});
    costText.bold = true;
    widget.costTexts = {&costText};

    auto& video = ui::TextButton(*card, "WatchAdButton", "", {620, ui::Touch}, {0, -230},
                                 theme.surfaceAlt, theme.textPrimary, [&game, &popup] {
                                     // The popup closes first, then the window starts the video
                                     // route. The window's OnButtonSkipClicked is not the widget's
                                     // method of the same name, which serves the keys route above.
                                     popup.SetActive(false);
                                     game.OnButtonSkipClicked();
                                 });
    Localized(ButtonLabel(video), "shop_hint_x1");
    return widget;
}

// `keys`, when given, is the number of keys the message counts.
NeedMoreKeysWidget& BuildOffer(engine::Node& screen, const std::string& name,
                               const std::string& titleId, const std::string& messageId,
                               std::optional<int> keys) {
    const auto& theme = Theme::Current();
    engine::Node* card = nullptr;
    // The close handler is an empty placeholder, replaced below once there is a widget to call.
    engine::Node& popup = Popup(
        screen, name, {860, 600}, [] {}, card);
    NeedMoreKeysWidget* widget = &popup.AddComponent<NeedMoreKeysWidget>();
    // The backdrop and the close button were wired before the widget existed.
    for (engine::Node* closer : {&popup, popup.Find("Card/CloseButton")}) {
        // There is no null check because Popup creates both nodes with a Button. Renaming "Card"
        // or "CloseButton" there would break this path.
        auto* button = closer->GetComponent<engine::Button>();
        // Drops the placeholder, so the widget's handler is the only one left.
        button->onClick.Clear();
        button->onClick.Subscribe([widget] { widget->OnButtonCloseClicked(); });
    }
    auto& title = Localized(
        ui::Label(
            *card, "Title",
            {.size = 60, .color = theme.textPrimary, .box = {680, 100}, .position = {0, 190}}),
        titleId);
    title.bold = true;
    ui::Icon(*card, "KeyIcon", "UI/key", {120, 120}, {0, 60}, theme.key).raycastTarget = false;
    auto& message = ui::Label(
        *card, "Message",
        {.size = 46, .color = theme.textSecondary, .box = {760, 100}, .position = {0, -60}});
    // This tests whether a number was given, not its value: a count of 0 still takes the plural
    // route, and only nullopt gives the plain message.
    if (keys)
        Counted(message, messageId, *keys);
    else
        Localized(message, messageId);
    auto& watch = ui::TextButton(*card, "WatchAdButton", "", {600, ui::Touch * 1.15f}, {0, -200},
                                 theme.accent, theme.textOnAccent,
                                 [widget] { widget->OnButtonWatchAdClicked(); });
    Localized(ButtonLabel(watch), "shop_hint_x1");
    return *widget;
}

// The key is drawn under the screen, while the animation component sits on the window's own node.
void BuildFlyKey(engine::Node& screen, GameWindow& game) {
    BuildFlyingKey(screen, game.node(), "TopPanel/KeyCounter/KeyIcon");
}

void BuildHearts(GameWindow& game) {
    if (!game.lifeWidget) return;
    auto& hearts = game.lifeWidget->AddComponent<LifeWidget>();
    hearts.livesOver = game.lifeWidget->Find("LivesOver");
    for (const auto& slot : game.lifeWidget->children()) {
        // "LivesOver" is a child of the same node as the hearts but is not a heart. If it is
        // missing, the pointer is null and no child is skipped.
        if (slot.get() == hearts.livesOver.Get()) continue;
        // Both lists grow once per slot, in child order, so the same index means the same heart in
        // each.
        hearts.activeHearts.emplace_back(slot->Find("Full"));
        hearts.passiveHearts.emplace_back(slot->Find("Empty"));
    }
}

ErrorMarkers BuildErrorMarkers(engine::Node& screen, const GameWindow& game) {
    engine::Node& container = screen.AddChild("ErrorContainer");
    container.Stretch();
    // Puts the markers directly after the figure: if the level container has index 3, this one
    // gets 4. Without a level container it stays where AddChild put it.
    if (game.levelContainer) container.SetSiblingIndex(game.levelContainer->GetSiblingIndex() + 1);
    // Under the figure, above the bottom bar: why the last mistake was one.
    engine::Text& reason = ui::Label(container, "MistakeReason",
                                     {.size = 46,
                                      .color = Theme::Current().error,
                                      .box = {1000, 80},
                                      .position = {0, 500},
                                      .anchor = {0.5f, 0}});
    reason.bold = true;
    auto& group = reason.node().AddComponent<engine::CanvasGroup>();
    group.blocksRaycasts = false;
    // The text is hidden twice, by zero alpha and by an inactive node, so showing it takes undoing
    // both.
    group.alpha = 0;
    reason.node().SetActive(false);
    return {ErrorMarkerTemplate, &container, &reason, &group};
}

PreCompleteWidget& BuildPreComplete(engine::Node& screen) {
    const auto& theme = Theme::Current();
    engine::Node& banner = ui::Box(screen, "PreComplete", {160, 160}, {0, 500});
    // A radius of 80 is half the 160 side, so the banner is a disc.
    ui::Panel(banner, theme.complete, 80).raycastTarget = false;
    ui::Icon(banner, "Check", "UI/check", {100, 100}, {}, theme.textOnAccent).raycastTarget = false;
    auto& group = banner.AddComponent<engine::CanvasGroup>();
    group.blocksRaycasts = false;
    auto& widget = banner.AddComponent<PreCompleteWidget>();
    auto& animation = banner.AddComponent<engine::Animation>();
    animation.clip = engine::AnimationClip::Load(PreCompleteClip);
    widget.animation = &animation;
    widget.canvasGroup = &group;
    widget.showTime = 0.4f;
    widget.playProgramAnimation = true;
    banner.SetActive(false);
    return widget;
}

}  // namespace

GamePopups BuildGameWidgets(engine::Node& screen, GameWindow& game) {
    GamePopups built;
    // Goes first because the names handed out below refer to these templates.
    RegisterGameTemplates();
    game.hintOverlay.hintPoint = HintPointTemplate;
    game.hintOverlay.tutorialHand = TutorialHandTemplate;
    game.errorMarkers = BuildErrorMarkers(screen, game);
    BuildHearts(game);
    BuildHintButton(screen, game);
    BuildSkipButton(screen, game);
    // The button belongs to the existing complete panel; if it is not found, nothing is wired.
    OnClick(screen.Find("CompletePanel/WatchAdButton"),
            [&game] { game.OnButtonShowRewardVideoForKeys(); });
    built.preCompleteWidget = &BuildPreComplete(screen);
    BuildFlyKey(screen, game);
    built.skipLevelWidget = &BuildSkipConfirmation(screen, game);
    built.needMoreKeysWidget =
        &BuildOffer(screen, "NeedMoreKeys", "keys_not_enough", "game_watch_ad_keys",
                    GameSettings::Instance().addKeyForReward);
    built.getMoreKeysWidget =
        &BuildOffer(screen, "GetMoreKeys", "keys_get", "hint_watch_ad", std::nullopt);
    // These are plain pointers to components on the screen's nodes, which they do not own. The
    // skip button and the skip popup's close handler read them through game.popups, so they work
    // only once the result is stored there.
    return built;
}

GameWindowAnimation& BuildFlyingKey(engine::Node& screen, engine::Node& host,
                                    const std::string& targetPath) {
    const auto& theme = Theme::Current();
    engine::Node& key = ui::Box(screen, "FlyKey", {120, 120}, {0, -100});
    ui::Icon(key, "Icon", "UI/key", {120, 120}, {}, theme.key).raycastTarget = false;
    auto& group = key.AddComponent<engine::CanvasGroup>();
    // The node stays active and is hidden by alpha alone, until the alpha curve raises it.
    group.alpha = 0;
    group.blocksRaycasts = false;
    auto& animation = host.AddComponent<GameWindowAnimation>();
    animation.flyKey = &group;
    // The path is searched from the screen, not from the host. A path that is not found leaves the
    // target null.
    animation.flyKeyTarget = screen.Find(targetPath);
    // Pops up in place, then speeds towards the counter and shrinks into it.
    animation.flyKeyMoveToTarget =
        engine::AnimationCurve({{0, 0, 0, 0}, {0.3f, 0.02f, 0.1f, 0.1f}, {1, 1, 2.6f, 2.6f}});
    // Each point starts with time and value. The key grows from 0.4 to 1.5 by 0.2, settles at 1.2
    // by 0.35 and ends at 0.6. The move curve has covered only 2% of the way at 0.3, so the pop is
    // nearly over before the flight begins.
    animation.flyKeyScale = engine::AnimationCurve(
        {{0, 0.4f, 0, 6}, {0.2f, 1.5f, 0, 0}, {0.35f, 1.2f, 0, 0}, {1, 0.6f, -1, -1}});
    // Fades in over the first tenth and out over the last, so the key is fully visible for most of
    // the flight and gone on arrival.
    animation.flyKeyAlpha = engine::AnimationCurve(
        {{0, 0, 10, 10}, {0.1f, 1, 0, 0}, {0.9f, 1, 0, 0}, {1, 0, -10, -10}});
    animation.flyTime = 1;
    return animation;
}

}  // namespace unbroken

// Layout and wiring of the game scene. Node names are stable: automation scripts and tests
// address them by path (for example "Game/Canvas/Screens/GameWindow/TopPanel/SettingsButton").
#include "app/GameScene.h"

#include "app/BackNavigation.h"
#include "app/FigureLink.h"
#include "app/FiguresScene.h"
#include "app/GameSceneWidgets.h"
#include "app/LevelListScene.h"
#include "app/MenuScene.h"
#include "app/ProgressScene.h"
#include "app/UiKit.h"
#include "common/Platform.h"
#include "config/GameSettings.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ParticleEffect.h"
#include "flow/GameController.h"
#include "menus/DailyRewardWidget.h"
#include "menus/FigureEditorWindow.h"
#include "menus/FigurePlayWindow.h"
#include "menus/FiguresWindow.h"
#include "menus/MenuWindow.h"
#include "menus/RateUsWidget.h"
#include "screens/CompletionLayout.h"
#include "screens/GameWindow.h"
#include "screens/PreCompleteWidget.h"
#include "screens/WindowManager.h"
#include "services/SettingsWindow.h"
#include "services/Switcher.h"
#include "services/Theme.h"

namespace unbroken {
namespace {

using engine::Vec2;

using ui::Localized;
using ui::Stretched;

// Builds the bar along the top edge and the level caption under it, and returns the parts that the
// game window changes later. The handlers capture the window by reference, which holds because it
// is a component of the screen that carries these buttons.
GameTopPanel BuildTopPanel(engine::Node& screen, GameWindow& game) {
    GameTopPanel built;
    const auto& theme = Theme::Current();
    engine::Node& top = ui::Box(screen, "TopPanel", {1080, 260}, {0, -130}, ui::Top);
    // The anchors stretch the bar across the screen and the width delta of 0 replaces the fixed
    // 1080. Buttons inside can then hang from its left or right edge and stay there on any width.
    top.rect().anchorMin = {0, 1};
    top.rect().anchorMax = {1, 1};
    top.rect().sizeDelta = {0, 260};
    // A raycaster of the bar's own, besides the one on the canvas, handed to the window so that it
    // can address the bar's input apart from the rest of the screen.
    built.topPanelGraphicRaycaster = &top.AddComponent<engine::GraphicRaycaster>();

    // Back to the main menu, which came first.
    ui::IconButton(top, "MenuButton", "UI/home", {ui::Touch, ui::Touch}, {110, -20}, theme.surface,
                   [] { WindowManager::ShowWindow<MenuWindow>(); }, {0, 0.5f});
    // The left-hand buttons step by 160 from 110: 110, 270, 430. A further one at 590 would
    // approach the key counter on a screen 1080 wide, where that counter starts at 640.
    ui::IconButton(top, "LevelListButton", "UI/list", {ui::Touch, ui::Touch}, {270, -20},
                   theme.surface, [&game] { game.OnButtonShowLevelsClicked(); }, {0, 0.5f});
    ui::IconButton(top, "ResetButton", "UI/restart", {ui::Touch, ui::Touch}, {430, -20},
                   theme.surface, [&game] { game.OnButtonResetClicked(); }, {0, 0.5f});

    auto& caption = ui::Label(screen, "LevelCaption",
                              {.size = 72,
                               .color = theme.textPrimary,
                               .box = {700, 110},
                               .position = {0, -300},
                               .anchor = ui::Top});
    // The caption is a child of the screen, not of the bar, so it is not affected when the bar
    // alone is moved or hidden.
    caption.bold = true;
    built.currentLongLevelText = &caption;
    auto& number =
        ui::Label(top, "LevelNumber",
                  {.size = 1, .color = theme.textPrimary, .box = {10, 10}, .position = {0, 0}});
    number.node().SetActive(false);  // the bare number is kept for screens that show it alone
    built.currentLevelText = &number;

    // Measured from the right edge, the counter spans 440 to 240, which leaves room for the
    // settings button centred at 110.
    engine::Node& keys = ui::Box(top, "KeyCounter", {200, ui::Touch}, {-340, -20}, {1, 0.5f});
    // A corner radius of half the height gives the counter round ends.
    ui::Panel(keys, theme.surface, ui::Touch / 2);
    // The counter is the get-keys button: its offer trades a video for a hint.
    keys.AddComponent<engine::Button>().onClick.Subscribe(
        [&game] { game.OnShowAdButtonClicked(); });
    ui::Icon(keys, "KeyIcon", "UI/key", {70, 70}, {-50, 0}, theme.key);
    auto& keyText = ui::Label(keys, "Count",
                              {.text = "0",
                               .size = 54,
                               .color = theme.textPrimary,
                               .box = {100, 90},
                               .position = {40, 0}});
    keyText.bold = true;
    built.keyCountText = &keyText;

    auto& settings =
        ui::IconButton(top, "SettingsButton", "UI/settings", {ui::Touch, ui::Touch}, {-110, -20},
                       theme.surface, [&game] { game.OnButtonSettings(); }, {1, 0.5f});
    // The window gets the node, so it can show or hide the button as a whole.
    built.buttonSettings = &settings.node();
    // Shares its place with the settings button and starts hidden. Showing it without hiding the
    // other would put one on top of the other, and the later one, this one, would be in front.
    auto& noAds =
        ui::IconButton(top, "NoAdsButton", "", {ui::Touch, ui::Touch}, {-110, -20}, theme.surface,
                       [&game] { game.OnButtonDisableAdsClicked(); }, {1, 0.5f});
    noAds.node().SetActive(false);
    built.buttonDisableAds = &noAds.node();
    return built;
}

// Each slot carries a full and an empty heart in the same place, with the full one showing at
// first. The window receives the container alone, so the parts below are reached through the tree,
// and their names matter.
void BuildHearts(engine::Node& screen, GameWindow& game) {
    const auto& theme = Theme::Current();
    engine::Node& hearts = ui::Box(screen, "Hearts", {360, 90}, {0, -400}, ui::Top);
    // The slots are centred on the middle one: indices 0, 1 and 2 land at -110, 0 and 110, leaving
    // 20 between hearts 90 wide.
    for (int i = 0; i < 3; ++i) {
        engine::Node& slot =
            ui::Box(hearts, "Heart" + std::to_string(i), {90, 90}, {(i - 1) * 110.0f, 0});
        ui::Icon(slot, "Full", "UI/heart", {80, 80}, {}, theme.heart);
        ui::Icon(slot, "Empty", "UI/heart_empty", {80, 80}, {}, theme.heartEmpty)
            .node()
            .SetActive(false);
    }
    // Shown beside the dark hearts while every life is gone, until the lives come back after
    // the advertisement; below them sits the first levels' tutorial text.
    auto& over =
        ui::Label(hearts, "LivesOver",
                  {.size = 36, .color = theme.error, .box = {270, 60}, .position = {325, 0}});
    // The label spans 190 to 460 from the centre, outside the row's own box, which ends at 180.
    // Left alignment keeps the text next to the last heart whatever its length in a given
    // language.
    over.bold = true;
    over.alignment = engine::TextAlignment::Left;
    Localized(over, "game_lives_over");
    over.node().SetActive(false);
    game.lifeWidget = &hearts;
}

// The hint button's click and caption are added with the other game widgets (BuildGameWidgets).
HintButtonLooks BuildBottomBar(engine::Node& screen) {
    HintButtonLooks built;
    const auto& theme = Theme::Current();
    // Clear of the advertising banner along the bottom edge.
    engine::Node& bar = ui::Box(screen, "BottomBar", {1080, 220}, {0, 300}, ui::Bottom);
    // Stretched across the bottom edge as the top bar is across the top. Its centre at 300 and
    // height of 220 put its lower edge 190 above the bottom of the screen.
    bar.rect().anchorMin = {0, 0};
    bar.rect().anchorMax = {1, 0};
    bar.rect().sizeDelta = {0, 220};
    // The click handler is empty here because the button's behaviour is attached later; the node
    // returned in hintButton is what that step needs.
    auto& hint = ui::IconButton(bar, "HintButton", "", {ui::Touch * 1.3f, ui::Touch * 1.3f},
                                {180, 0}, theme.surface, [] {}, {0, 0.5f});
    built.hintButton = &hint.node();
    // The enabled and disabled looks are two icons in the same place. Both are active when this
    // returns, and both are handed over so that one can be chosen; a new look belongs here as a
    // third icon in the same spot.
    built.hintButtonEnabled = &ui::Icon(hint.node(), "Enabled", "UI/hint", {96, 96}, {},
                                        GameSettings::Instance().Colors().hint)
                                   .node();
    built.hintButtonDisabled =
        &ui::Icon(hint.node(), "Disabled", "UI/hint", {96, 96}, {}, theme.textSecondary).node();
    // The badge says the first hint of a level costs one video.
    engine::Node& badge = ui::Box(hint.node(), "AdBadge", {92, 52}, {-6, -6}, {1, 1});
    // The badge overlaps the button's top right corner, so it must let presses through, or a tap
    // on that corner would miss the hint button.
    ui::Panel(badge, theme.key, 26).raycastTarget = false;
    ui::Label(badge, "Text",
              {.text = "AD", .size = 30, .color = theme.textPrimary, .box = {92, 52}})
        .bold = true;
    built.hintButtonAdsIcon = &badge;
    return built;
}

// Builds the hidden panel shown after a level. Centred 410 above the bottom edge and 520 high, it
// covers 150 to 670. The confetti in BuildGameWindow starts at 650, just behind its upper edge, so
// moving the panel means moving that too.
CompletePanel BuildCompletePanel(engine::Node& screen, GameWindow& game) {
    CompletePanel built;
    const auto& theme = Theme::Current();
    engine::Node& panel = ui::Box(screen, "CompletePanel", {980, 520}, {0, 410}, ui::Bottom);
    ui::Panel(panel, theme.surface, Theme::CornerRadius);
    auto& title = ui::Label(
        panel, "Title",
        {.size = 72, .color = theme.textPrimary, .box = {880, 120}, .position = {0, 150}});
    title.bold = true;
    // The title gets no text here; the window receives the label because its wording depends on
    // the level.
    built.currentWinLevelText = &title;
    Localized(
        ui::Label(
            panel, "Subtitle",
            {.size = 44, .color = theme.textSecondary, .box = {880, 80}, .position = {0, 80}}),
        "level_passed_sub");

    // No swap anchors: the watch-ad button stays hidden, so the next-level button keeps the centre.
    auto& next =
        ui::TextButton(panel, "NextButton", "", {520, ui::Touch * 1.2f}, {0, -120}, theme.accent,
                       theme.textOnAccent, [&game] { game.OnButtonNextLevelClicked(); });
    // TextButton puts its caption in a child named Label. The result is dereferenced without a
    // test, so this lookup depends on that name.
    Localized(*next.node().Find("Label")->GetComponent<engine::Text>(), "game_next_level");
    // Autoplay::RequestNextLevel waits for this node to be active and reachable, then taps it as a
    // player would.
    built.buttonNextLevel = &next.node();
    auto& watch = ui::TextButton(panel, "WatchAdButton", "", {520, ui::Touch * 1.2f}, {0, -120},
                                 theme.surfaceAlt, theme.textPrimary, [] {});
    Localized(*watch.node().Find("Label")->GetComponent<engine::Text>(), "keys_get");
    built.buttonWatchAd = &watch.node();
    // The children stay active inside the hidden panel, so showing the panel node is enough to
    // bring up its contents.
    panel.SetActive(false);
    built.completeWidget = &panel;
    return built;
}

// Builds the rating prompt, hidden, on a modal card. The RateUsWidget sits on the backdrop, and
// the buttons forward their clicks to it.
void BuildRatePrompt(engine::Node& screen, GameWindow& game) {
    const auto& theme = Theme::Current();
    const ui::ModalCard modal = ui::BuildModalCard(screen, "RateUs",
                                                   {.cardSize = {920, 680},
                                                    .titleId = "rate_us_title",
                                                    .titleBox = {820, 110},
                                                    .titleY = 230,
                                                    .hidden = true});
    engine::Node& prompt = modal.backdrop;
    engine::Node& card = modal.card;
    auto& widget = prompt.AddComponent<RateUsWidget>();
    Localized(
        ui::Label(
            card, "Message",
            {.size = 44, .color = theme.textSecondary, .box = {820, 90}, .position = {0, 130}}),
        "rate_us_text");
    engine::Node& row = ui::Box(card, "Stars", {800, 150}, {0, 0});
    // Index 2 is the middle star, so the five sit at -300, -150, 0, 150 and 300. The index is
    // copied into the handler, so the third star reports 2.
    for (int i = 0; i < 5; ++i) {
        engine::Node& slot =
            ui::Box(row, "Star" + std::to_string(i), {ui::Touch, ui::Touch}, {(i - 2) * 150.0f, 0});
        // An invisible panel fills the slot, so the whole touch area answers and not just the
        // star's drawing.
        ui::Panel(slot, engine::Color::Clear());
        ui::Icon(slot, "Empty", "UI/star", {110, 110}, {}, theme.heartEmpty);
        // The lit star is drawn over the empty one. They are stored from left to right, so a place
        // in stars equals the index passed to OnStarClick.
        auto& lit = ui::Icon(slot, "Lit", "UI/star", {110, 110}, {}, theme.key);
        widget.stars.push_back(&lit.node());
        slot.AddComponent<engine::Button>().onClick.Subscribe(
            [&widget, i] { widget.OnStarClick(i); });
    }
    // Two buttons of 380 centred at -210 and 210 leave 40 between them and 60 to either side of
    // the card.
    auto& later =
        ui::TextButton(card, "LaterButton", "", {380, ui::Touch}, {-210, -220}, theme.surfaceAlt,
                       theme.textPrimary, [&widget] { widget.OnExitClick(); });
    Localized(*later.node().Find("Label")->GetComponent<engine::Text>(), "rate_us_later");
    auto& rate = ui::TextButton(card, "RateButton", "", {380, ui::Touch}, {210, -220}, theme.accent,
                                theme.textOnAccent, [&widget] { widget.OnRateUsClick(); });
    Localized(*rate.node().Find("Label")->GetComponent<engine::Text>(), "rate_us_button");
    widget.buttonRate = &rate.node();
    // The backdrop is registered, not the card, so hiding the prompt also removes the cover over
    // the screen. BackOnGame does nothing while this node is shown, which leaves the player to
    // answer with the prompt's own buttons.
    game.rateUsWidget = &prompt;
}

// The ending after the last level: what the player did, and a button back to the game.
void BuildEnding(engine::Node& screen, GameWindow& game) {
    // Builds the ending hidden and with its three lines unfilled; the window keeps pointers to
    // them and writes the figures in later.
    const auto& theme = Theme::Current();
    const ui::ModalCard modal = ui::BuildModalCard(screen, "Ending",
                                                   {.cardSize = {920, 760},
                                                    .titleId = "ending_title",
                                                    .titleBox = {840, 110},
                                                    .titleY = 260,
                                                    .hidden = true});
    engine::Node& ending = modal.backdrop;
    engine::Node& card = modal.card;
    auto line = [&](const std::string& name, float y) {
        return &ui::Label(
            card, name,
            {.size = 48, .color = theme.textSecondary, .box = {820, 80}, .position = {0, y}});
    };
    // The lines step down by 90, from 120 to -60, above the button at -240.
    game.endingLevels = line("Levels", 120);
    game.endingTime = line("Time", 30);
    game.endingMistakes = line("Mistakes", -60);
    // Closing just hides the ending, as the back action does too. Autoplay looks this button up as
    // Card/ContinueButton, so neither name can change alone.
    auto& keepPlaying =
        ui::TextButton(card, "ContinueButton", "", {520, ui::Touch}, {0, -240}, theme.accent,
                       theme.textOnAccent, [&ending] { ending.SetActive(false); });
    Localized(*keepPlaying.node().Find("Label")->GetComponent<engine::Text>(), "ending_continue");
    game.endingWidget = &ending;
}

// The notice covers the whole screen with the overlay colour, so it also keeps presses from what
// lies below. The back action closes it through the same CloseAdNotReadyWidget as its button.
void BuildAdNotReady(engine::Node& screen, GameWindow& game) {
    const auto& theme = Theme::Current();
    engine::Node& notice = Stretched(screen, "AdNotReady");
    ui::Panel(notice, theme.overlay);
    engine::Node& card = ui::Box(notice, "Card", {860, 420});
    ui::Panel(card, theme.surface, Theme::CornerRadius);
    Localized(
        ui::Label(card, "Message",
                  {.size = 50, .color = theme.textPrimary, .box = {760, 180}, .position = {0, 60}}),
        "ad_not_ready_text");
    // The caption is a fixed OK and not a localized text, unlike the message above it.
    auto& ok = ui::TextButton(card, "CloseButton", "OK", {320, ui::Touch}, {0, -120}, theme.accent,
                              theme.textOnAccent, [&game] { game.CloseAdNotReadyWidget(); });
    (void)ok;
    notice.SetActive(false);
    game.adNotReadyWidget = &notice;
}

// Builds the game screen from back to front: nodes added later are drawn over earlier ones, so the
// order of the calls decides what covers what. BackOnGame closes panels in the reverse of that
// order; a panel added or moved here needs its place there as well.
GameWindow& BuildGameWindow(engine::Node& screens) {
    const auto& theme = Theme::Current();
    engine::Node& screen = Stretched(screens, "GameWindow");
    // Hidden until the window manager shows the screen.
    screen.SetActive(false);
    auto& game = screen.AddComponent<GameWindow>();

    // A disc behind the figure: a square of 1000 with a corner radius of 500. It has the level
    // container's size and place and starts transparent.
    engine::Node& shine = ui::Box(screen, "Shine", {1000, 1000}, {0, -40});
    ui::Panel(shine, theme.complete.WithAlpha(0.12f), 500).raycastTarget = false;
    auto& shineGroup = shine.AddComponent<engine::CanvasGroup>();
    shineGroup.alpha = 0;
    game.effects.shineCanvasGroup = &shineGroup;

    // The level is placed in this node; BuildGameScene passes the same node to the controller. It
    // comes after the shine and before the panels, so the figure is drawn between them.
    game.levelContainer = &ui::Box(screen, "LevelContainer", {1000, 1000}, {0, -40});

    // A round spot for under the player's finger, 150 wide with a radius of 75. It is added after
    // the level container and so lies over the figure.
    engine::Node& finger = ui::Box(screen, "UnderFinger", {150, 150});
    ui::Panel(finger, GameSettings::Instance().Colors().line.WithAlpha(0.22f), 75).raycastTarget =
        false;
    auto& fingerGroup = finger.AddComponent<engine::CanvasGroup>();
    fingerGroup.alpha = 0;
    // The spot follows the very finger that is tracing, so it must not take presses, or the figure
    // below would not get them.
    fingerGroup.blocksRaycasts = false;
    game.effects.underFingerCanvasGroup = &fingerGroup;

    // An empty full-screen node above the figure, where the hint's line can be placed without
    // being part of the level.
    game.hintOverlay.hintLineObject = &Stretched(screen, "HintLine");
    game.topPanel = BuildTopPanel(screen, game);
    BuildHearts(screen, game);
    game.hintButtonLooks = BuildBottomBar(screen);
    // Between the hearts and the figure area's top, where the early figures' highest points sit.
    auto& tutorial = ui::Label(
        screen, "TutorialText",
        {.size = 50, .color = theme.textSecondary, .box = {900, 120}, .position = {0, 450}});
    Localized(tutorial, TutorialTextId);
    // Hidden at first; the window holds the node so that it can show the text for the levels that
    // need it.
    tutorial.node().SetActive(false);
    game.hintOverlay.tutorialText = &tutorial.node();
    // The confetti bursts from behind the completion panel's top edge: drawn before the panel,
    // it flies up over the figure and falls back behind the panel, never over its texts.
    engine::Node& celebration = ui::Box(screen, "Celebration", {10, 10}, {0, 650}, ui::Bottom);
    auto& confetti = celebration.AddComponent<engine::ParticleEffect>();
    confetti.colors = {theme.accent, GameSettings::Instance().Colors().line, theme.complete,
                       theme.key, GameSettings::Instance().Colors().hint};
    // Ninety pieces in a burst, coloured from the theme and the game's own line and hint colours,
    // so the confetti follows the look of the figure.
    confetti.burstCount = 90;
    celebration.SetActive(false);
    game.effects.winnerParticleSystem = &celebration;
    // Must come before the layout below, which copies the panel node out of this struct.
    game.completePanel = BuildCompletePanel(screen, game);
    game.popups = BuildGameWidgets(screen, game);
    // The layout takes nodes that the calls above have built, so it is wired after the completion
    // panel and the popups. Moved earlier, it would copy empty references.
    auto& layout = screen.AddComponent<CompletionLayout>();
    layout.panel = game.completePanel.completeWidget;
    layout.levelContainer = game.levelContainer;
    // Found by name among the screen's children, so renaming the bar in BuildTopPanel would leave
    // the layout without it.
    layout.topPanel = screen.Find("TopPanel");
    // The popups may come without this widget; the layout then gets no banner instead of a
    // dereferenced null.
    layout.completeBanner =
        game.popups.preCompleteWidget ? &game.popups.preCompleteWidget->node() : nullptr;
    layout.shine = &shine;
    layout.celebration = &celebration;
    // Added after the prompts over the level and so drawn above them, which is why the back action
    // closes the list before those prompts.
    BuildLevelList(screen, game);
    game.progress = BuildProgress(screen);
    // The prompts that may open over anything else come last.
    BuildRatePrompt(screen, game);
    BuildEnding(screen, game);
    BuildAdNotReady(screen, game);

    // Added last to cover everything else on the screen, in the background colour. It starts
    // inactive; the menu reaches it through ActivateWhiteShroud, by the callback set in
    // BuildGameScene.
    engine::Node& shroud = Stretched(screen, "WhiteShroud");
    ui::Panel(shroud, theme.background);
    game.whiteShroud = &shroud.AddComponent<engine::CanvasGroup>();
    shroud.SetActive(false);
    return game;
}

// A settings row: a rounded card with an icon and a caption; the whole card is tappable.
engine::Node& SettingsRow(engine::Node& parent, const std::string& name, const std::string& icon,
                          const std::string& id, float y, std::function<void()> onTap) {
    const auto& theme = Theme::Current();
    engine::Node& row = ui::Box(parent, name, {900, ui::Touch * 1.1f}, {0, y});
    ui::Panel(row, theme.surface, Theme::SmallCornerRadius);
    // A row without an icon moves its caption 100 to the left. The 560 wide box then starts at
    // -390 instead of -290, about where the icon would have been.
    const float captionX = icon.empty() ? -110 : -10;
    if (!icon.empty()) ui::Icon(row, "Icon", icon, {72, 72}, {-380, 0}, theme.icon);
    auto& caption = ui::Label(
        row, "Caption",
        {.size = 50, .color = theme.textPrimary, .box = {560, 100}, .position = {captionX, 0}});
    caption.alignment = engine::TextAlignment::Left;
    Localized(caption, id);
    auto& button = row.AddComponent<engine::Button>();
    // An empty handler is skipped: SwitchRow passes none and subscribes on its own once its switch
    // exists.
    if (onTap) button.onClick.Subscribe(std::move(onTap));
    return row;
}

// A switch row: tapping the card or the switch flips it; the knob slides and the track takes
// the accent colour when on.
Switcher& SwitchRow(engine::Node& parent, const std::string& name, const std::string& icon,
                    const std::string& id, float y) {
    const auto& theme = Theme::Current();
    // No handler is passed, because the switch component it would call has not been created yet.
    engine::Node& row = SettingsRow(parent, name, icon, id, y, {});
    engine::Node& track = ui::Box(row, "Switch", {176, 96}, {340, 0});
    ui::Panel(track, theme.textSecondary, 48);
    auto& component = track.AddComponent<Switcher>();
    // Two tiny nodes mark where the knob rests. At -40 and 40 a knob 76 wide stays 10 inside the
    // ends of a track 176 wide.
    component.leftTransform = &ui::Box(track, "Left", {1, 1}, {-40, 0});
    component.rightTransform = &ui::Box(track, "Right", {1, 1}, {40, 0});
    // These two images stay hidden and serve the component as its left and right images. The knob
    // that the player sees is the separate node below.
    auto& off = ui::Panel(ui::Box(track, "KnobOff", {76, 76}), theme.surface, 38);
    auto& on = ui::Panel(ui::Box(track, "KnobOn", {76, 76}), theme.surface, 38);
    off.node().SetActive(false);
    on.node().SetActive(false);
    component.leftImage = &off;
    component.rightImage = &on;
    engine::Node& knob = ui::Box(track, "Knob", {76, 76}, {-40, 0});
    auto& knobImage = ui::Panel(knob, theme.surface, 38);
    // The knob lies over the track, so it lets presses through to the track's button.
    knobImage.raycastTarget = false;
    component.buttonTransform = &knob;
    component.buttonImage = &knobImage;
    component.useColor = true;
    // Left stands for off and right for on: the grey matches the track's first colour, and the
    // accent marks a switch that is on.
    component.leftColor = theme.textSecondary;
    component.rightColor = theme.accent;
    component.switchSpeed = 500;
    // The card and the track each have a button that flips the switch. A single tap must reach
    // just one of them, since two swaps would cancel out.
    track.AddComponent<engine::Button>().onClick.Subscribe([&component] { component.SwapState(); });
    // The button is the one SettingsRow adds to every row, with or without a handler, so the
    // lookup finds it.
    row.GetComponent<engine::Button>()->onClick.Subscribe([&component] { component.SwapState(); });
    return component;
}

// A coloured button of the same size as a settings row, so that it lines up with the cards above
// it.
engine::Node& PillButton(engine::Node& parent, const std::string& name, const std::string& id,
                         float y, engine::Color background, engine::Color ink,
                         std::function<void()> onClick) {
    auto& button = ui::TextButton(parent, name, "", {900, ui::Touch * 1.1f}, {0, y}, background,
                                  ink, std::move(onClick));
    Localized(*button.node().Find("Label")->GetComponent<engine::Text>(), id);
    return button.node();
}

// Builds the hidden settings screen and gives the window its switches and the buttons it has to
// manage. The switches are passed on without a state; nothing here reads the stored settings.
SettingsWindow& BuildSettingsWindow(engine::Node& screens) {
    const auto& theme = Theme::Current();
    engine::Node& screen = Stretched(screens, "SettingsWindow");
    screen.SetActive(false);
    ui::Panel(screen, theme.background);
    auto& settings = screen.AddComponent<SettingsWindow>();
    auto& back =
        ui::IconButton(screen, "BackButton", "UI/close", {ui::Touch, ui::Touch}, {110, -150},
                       theme.surface, [&settings] { settings.OnButtonBackClicked(); }, {0, 1});
    settings.buttonBack = &back.node();
    auto& title = ui::Label(screen, "Title",
                            {.size = 72,
                             .color = theme.textPrimary,
                             .box = {700, 120},
                             .position = {0, -150},
                             .anchor = ui::Top});
    title.bold = true;
    Localized(title, "settings_title");
    // The version a player quotes when writing to support, in the header's free right corner.
    ui::Localized(ui::Label(screen, "Version",
                            {.size = 30,
                             .color = theme.textSecondary,
                             .box = {220, 60},
                             .position = {-200, -150},
                             .anchor = {1, 1}}),
                  "settings_version", {Platform::Current().appVersion})
        .alignment = engine::TextAlignment::Right;

    // Rows are spaced 170 apart, from 650 down to -370. A row inserted among them means shifting
    // every row below it by the same step.
    settings.musicSwitcher = &SwitchRow(screen, "Music", "UI/music", "settings_music", 650);
    settings.soundSwitcher = &SwitchRow(screen, "Sound", "UI/sound", "settings_sound", 480);
    settings.vibrationSwitcher =
        &SwitchRow(screen, "Vibration", "UI/vibration", "settings_vibration", 310);
    settings.darkThemeSwitcher =
        &SwitchRow(screen, "DarkTheme", "UI/theme", "settings_dark_theme", 140);

    SettingsRow(screen, "ContactButton", "", "settings_support", -30,
                [&settings] { settings.OnButtonContactClicked(); });
    SettingsRow(screen, "PrivacyButton", "", "settings_privacy", -200,
                [&settings] { settings.OnButtonPrivacyClicked(); });
    SettingsRow(screen, "AgreementButton", "", "settings_terms", -370,
                [&settings] { settings.OnButtonAgreementClicked(); });
    settings.buttonSwitchLanguage =
        &SettingsRow(screen, "LanguageButton", "", "settings_language", -370,
                     [&settings] { settings.OnButtonSwitchLanguageClicked(); });

    // The two purchase buttons follow at -560 and -730, set off from the cards by a slightly wider
    // step. The window keeps their nodes, as they concern purchases and not plain settings.
    settings.buttonDisableAds =
        &PillButton(screen, "NoAdsButton", "settings_no_ads", -560, theme.accent,
                    theme.textOnAccent, [&settings] { settings.OnButtonDisableAdsClicked(); });
    settings.buttonRestorePurchases =
        &PillButton(screen, "RestoreButton", "settings_restore", -730, theme.surfaceAlt,
                    theme.textPrimary, [&settings] { settings.OnButtonRestorePurchaseClicked(); });
    return settings;
}

}  // namespace

// Assembles the scene in three stages: the windows, the links between them and the controller. The
// canvas stays inactive until the end, so components find their references filled in when they
// wake.
void BuildGameScene(engine::Node& root) {
    engine::Node& canvas = Stretched(root, "Canvas");
    canvas.SetActive(false);  // everything wakes together, references already set
    canvas.AddComponent<engine::GraphicRaycaster>();
    ui::Panel(canvas, Theme::Current().background).raycastTarget = false;

    engine::Node& screens = Stretched(canvas, "Screens");
    // Each builder adds its screen hidden and returns its window, so no window may be shown before
    // the manager below knows them.
    auto& game = BuildGameWindow(screens);
    auto& menu = BuildMenuWindow(screens);
    auto& settings = BuildSettingsWindow(screens);
    const FigureScreens figures = BuildFigureScreens(screens);
    auto& manager = screens.AddComponent<WindowManager>();
    // A screen left out of this list is built but unknown to the manager, which the back action
    // and the menu callbacks go through.
    manager.windows = {&game, &menu, &settings, figures.figures, figures.play, figures.editor};
    menu.gameScreen = &game;
    // The game screen counts the menu's daily reward among the panels that cover play.
    game.dailyRewardWidget = &menu.dailyRewardWidget->node();
    menu.settingsScreen = &settings;
    // The callback copies this reference and tests it on each call, so the menu can outlive the
    // game window without harm.
    engine::Ref<GameWindow> gameRef = &game;
    menu.coverGameScreen = [gameRef] {
        if (gameRef) gameRef->ActivateWhiteShroud();
    };
    // The game opens on the menu: its daily reward offers itself, and a new player who closes it
    // goes straight into the first level.
    manager.firstWindow = typeid(MenuWindow);
    screens.AddComponent<BackNavigation>();
    // Acts once, on its first Update, when the screens have started, and then disables itself. It
    // needs the figures window to open a shared code.
    screens.AddComponent<FigureLink>().figures = figures.figures;

    auto& controller = canvas.AddChild("GameController").AddComponent<GameController>();
    // The controller needs both the screen and the container before it wakes, so these assignments
    // belong before the canvas is activated.
    controller.SetGameScreen(game);
    controller.levelContainer = game.levelContainer;
    // Must stay last: this wakes the components built above, and a reference set after it would
    // come too late for their start.
    canvas.SetActive(true);
}

}  // namespace unbroken

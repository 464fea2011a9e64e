// Layout of the IQ bar, the rank pop-up and the daily reward panel. Node names are stable for
// scripts ("Game/Canvas/Screens/MenuWindow/DailyReward/Card/CollectButton").
#include "app/ProgressScene.h"

#include <string>
#include <vector>

#include "app/UiKit.h"
#include "config/GameSettings.h"
#include "engine/ui/ParticleEffect.h"
#include "menus/DailyButton.h"
#include "menus/DailyRewardWidget.h"
#include "menus/IQBar.h"
#include "menus/IQLevelPopup.h"
#include "menus/IQLevelPresenter.h"
#include "menus/IQRankWatcher.h"
#include "screens/GameWindow.h"
#include "screens/GameWindowAnimation.h"
#include "services/Theme.h"

namespace unbroken {
namespace {

using engine::Vec2;
using ui::ButtonLabel;
using ui::Localized;

// The row's geometry is drawn up for ten segments; an eleventh would run under the end circle.
constexpr int Segments = 10;

// A slim row in the completion panel, between its caption and its button, so the segment fills
// while the player looks at the result: a short caption saying what it counts, the block's first
// count, ten segments, and a circle with the block's last count that pulses when the block
// fills. The rank badge sits to its right. The bar's component lives on an always-active node so
// it hears the very first completion.
IQBar& BuildBar(engine::Node& screen, engine::Node& progress, IQLevelPresenter& presenter) {
    const auto& theme = Theme::Current();
    engine::Node* panel = screen.Find("CompletePanel");
    engine::Node& row = ui::Box(panel ? *panel : screen, "IQBar", {940, 70}, {0, -2});
    auto& bar = progress.AddComponent<IQBar>();
    bar.presenter = &presenter;
    auto& caption = Localized(
        ui::Label(
            row, "Label",
            {.size = 30, .color = theme.textSecondary, .box = {130, 60}, .position = {-395, 0}}),
        "iq_bar_label");
    caption.alignment = engine::TextAlignment::Right;
    auto& begin = ui::Label(row, "Begin",
                            {.text = "0",
                             .size = 34,
                             .color = theme.textSecondary,
                             .box = {70, 60},
                             .position = {-295, 0}});
    begin.bold = true;
    bar.beginText = &begin;
    constexpr float width = 36, gap = 6;
    const float first = -250 + width / 2;
    for (int i = 0; i < Segments; ++i) {
        engine::Node& slot = ui::Box(row, "Segment" + std::to_string(i), {width, 22},
                                     {first + i * (width + gap), 0});
        ui::Panel(slot, theme.surfaceAlt, 11).raycastTarget = false;
        // A picture, as pictures are what a fill amount crops.
        auto& fill = ui::Icon(slot, "Fill", "UI/bar_segment", {width, 22}, {}, theme.accent);
        fill.preserveAspect = false;
        fill.fillAmount = 0;
        bar.fillImages.emplace_back(&fill);
    }
    engine::Node& circle = ui::Box(row, "EndCircle", {70, 70}, {213, 0});
    ui::Panel(circle, theme.accent, 35).raycastTarget = false;
    auto& end = ui::Label(circle, "End",
                          {.text = "10", .size = 30, .color = theme.textOnAccent, .box = {64, 46}});
    end.bold = true;
    bar.endText = &end;
    bar.endCircleTransform = &circle;
    return bar;
}

IQLevelPopup& BuildRankPopup(engine::Node& screen, IQLevelPresenter& presenter) {
    const auto& theme = Theme::Current();
    // The pop-up component stays active with the screen; only its card comes and goes.
    engine::Node& holder = screen.AddChild("IQLevelPopup");
    holder.Stretch();
    auto& popup = holder.AddComponent<IQLevelPopup>();

    engine::Node* bar = screen.Find("CompletePanel/IQBar");
    // The rank beside the bar it grows with, star and number side by side at the size of the
    // bar's own counts, clear of the bar's last circle and of the panel's edge.
    engine::Node& badge = ui::Box(bar ? *bar : screen, "Badge", {200, 70}, {355, 0});
    popup.iqLevelImage = &ui::Icon(badge, "Image", "UI/star", {70, 70}, {-60, 0}, theme.key);
    auto& badgeNumber =
        ui::Label(badge, "Number",
                  {.size = 36, .color = theme.textPrimary, .box = {120, 60}, .position = {47, 0}});
    badgeNumber.bold = true;
    badgeNumber.alignment = engine::TextAlignment::Left;
    popup.iqLevelNumber = &badgeNumber;

    const ui::ModalCard modal = ui::BuildModalCard(holder, "PopUp",
                                                   {.cardSize = {880, 860},
                                                    .titleId = "iq_rank_up",
                                                    .titleSize = 60,
                                                    .titleColor = theme.textSecondary,
                                                    .titleBox = {760, 90},
                                                    .titleY = 330});
    engine::Node& overlay = modal.backdrop;
    engine::Node& card = modal.card;
    overlay.AddComponent<engine::Button>().onClick.Subscribe([&popup] { popup.DisablePopup(); });
    // The confetti bursts from behind the card's top edge: drawn before the card, it flies up
    // over the backdrop and falls back behind the card, never over its texts or its button.
    engine::Node& burst = ui::Box(overlay, "Confetti", {10, 10}, {0, 400});
    card.SetAsLastSibling();
    popup.popUpImage = &ui::Icon(card, "Image", "UI/star", {240, 240}, {0, 140}, theme.key);
    auto& number = ui::Label(
        card, "Number",
        {.size = 96, .color = theme.textPrimary, .box = {760, 120}, .position = {0, -50}});
    number.bold = true;
    popup.popUpNewLevelNumber = &number;
    popup.popUpLevelText = &ui::Label(
        card, "Name", {.size = 50, .color = theme.accent, .box = {760, 70}, .position = {0, -130}});
    popup.nextLevelRequired = &ui::Label(
        card, "NextRequired",
        {.size = 40, .color = theme.textSecondary, .box = {760, 60}, .position = {0, -200}});
    auto& ok = ui::TextButton(card, "OkButton", "", {440, ui::Touch}, {0, -320}, theme.accent,
                              theme.textOnAccent, [&popup] { popup.DisablePopup(); });
    Localized(ButtonLabel(ok), "ok");
    auto& confetti = burst.AddComponent<engine::ParticleEffect>();
    confetti.colors = {theme.accent, GameSettings::Instance().Colors().line, theme.complete,
                       theme.key, GameSettings::Instance().Colors().hint};
    confetti.burstCount = 90;
    popup.winnerParticleSystem = &confetti;
    overlay.SetActive(false);
    popup.popUp = &overlay;

    auto& watcher = holder.AddComponent<IQRankWatcher>();
    watcher.presenter = &presenter;
    watcher.popup = &popup;
    return popup;
}

// Builds one day's tile as three full-size looks stacked on each other, and hands them to the
// DailyButton. No look is hidden here and the captions get no text, so the tile is not ready to
// show until its component has been updated.
void BuildDailyTile(engine::Node& parent, int day, Vec2 position, DailyRewardWidget& widget) {
    const auto& theme = Theme::Current();
    // Node names count from 0, so the first tile is "Day0"; scripts that address tiles depend on
    // this.
    engine::Node& tile = ui::Box(parent, "Day" + std::to_string(day), {190, 230}, position);
    auto& button = tile.AddComponent<DailyButton>();
    // The looks are decoration and take no raycasts, which leaves the tap to the button on the
    // tile itself.
    auto looks = [&](const std::string& name, engine::Color color) -> engine::Node& {
        engine::Node& look = tile.AddChild(name);
        look.Stretch();
        ui::Panel(look, color, Theme::SmallCornerRadius).raycastTarget = false;
        return look;
    };
    button.active = &looks("Active", theme.accent);
    button.passive = &looks("Passive", theme.surfaceAlt);
    button.locked = &looks("Locked", theme.surfaceAlt);
    ui::Icon(*button.passive, "Check", "UI/check", {48, 48}, {66, 94}, theme.complete);
    // Every look carries its own caption and amount, in the look's ink.
    for (engine::Node* look : {button.active.Get(), button.passive.Get(), button.locked.Get()}) {
        // The active look has the accent colour behind it, so its texts and key use the ink meant
        // for accent surfaces.
        const bool focus = look == button.active.Get();
        const engine::Color ink = focus ? theme.textOnAccent : theme.textPrimary;
        const engine::Color keyTint = focus ? theme.textOnAccent : theme.key;
        // Each pass adds one day caption and one amount, so both lists end with three entries in
        // the order active, passive, locked. An index therefore means the same look in either
        // list.
        button.dayText.emplace_back(&ui::Label(*look, "Day",
                                               {.size = 34,
                                                .color = focus ? ink : theme.textSecondary,
                                                .box = {170, 50},
                                                .position = {0, 80}}));
        // Overwrites the tint's alpha after the icon is made: the locked key is dimmed to 0.45 and
        // the other two are fully opaque.
        ui::Icon(*look, "Key", "UI/key", {70, 70}, {0, 5}, keyTint).color.a =
            look == button.locked.Get() ? 0.45f : 1;
        auto& amount = ui::Label(
            *look, "Amount", {.size = 48, .color = ink, .box = {170, 60}, .position = {0, -70}});
        amount.bold = true;
        button.rewardText.emplace_back(&amount);
    }
    auto& tap = tile.AddComponent<engine::Button>();
    // Calls the widget exactly as the collect button does, without passing the day. The tap itself
    // does not tell the widget which tile was hit.
    tap.onClick.Subscribe([&widget] { widget.OnGetReward(true); });
    button.button = &tap;
    // The tiles are appended in the order they are built, so a tile's index in dailyButtons is its
    // day number from 0.
    widget.dailyButtons.emplace_back(&button);
}

}  // namespace

DailyRewardWidget& BuildDailyReward(engine::Node& screen, GameWindowAnimation* flyKey) {
    const auto& theme = Theme::Current();
    const ui::ModalCard modal = ui::BuildModalCard(screen, "DailyReward",
                                                   {.cardSize = {980, 1120},
                                                    .titleId = "daily_reward_title",
                                                    .titleSize = 66,
                                                    .titleBox = {760, 100},
                                                    .titleY = 470});
    engine::Node& panel = modal.backdrop;
    engine::Node& card = modal.card;
    auto& widget = panel.AddComponent<DailyRewardWidget>();
    panel.AddComponent<engine::Button>();  // the backdrop keeps taps off the screen beneath

    const int days =
        std::max<int>(1, static_cast<int>(GameSettings::Instance().dailyRewards.size()));
    // Four tiles on the first row, the rest centred on the second.
    const int firstRow = std::min(days, 4);
    for (int day = 0; day < days && day < 8; ++day) {
        const bool top = day < firstRow;
        const int inRow = top ? firstRow : days - firstRow;
        const int column = top ? day : day - firstRow;
        const float x = (column - (inRow - 1) / 2.0f) * 215;
        BuildDailyTile(card, day, {x, top ? 250.0f : 0.0f}, widget);
    }

    auto& collect =
        ui::TextButton(card, "CollectButton", "", {620, ui::Touch * 1.15f}, {0, -250}, theme.accent,
                       theme.textOnAccent, [&widget] { widget.OnGetReward(true); });
    Localized(ButtonLabel(collect), "daily_reward_collect");
    widget.buttonGetReward = &collect;
    auto& doubled =
        ui::TextButton(card, "WatchAdButton", "", {620, ui::Touch}, {0, -420}, theme.surfaceAlt,
                       theme.textPrimary, [&widget] { widget.OnButtonWatchAdClicked(); });
    auto& doubledCaption = Localized(ButtonLabel(doubled), "daily_reward_double").node().rect();
    doubledCaption.anchoredPosition = {40, 0};
    doubledCaption.sizeDelta.x = 440;
    engine::Node& badge = ui::Box(doubled.node(), "AdBadge", {92, 52}, {-230, 0});
    ui::Panel(badge, theme.key, 26).raycastTarget = false;
    ui::Label(badge, "Text",
              {.text = "AD", .size = 30, .color = theme.textPrimary, .box = {92, 52}})
        .bold = true;
    widget.buttonWatchAd = &doubled;
    auto& close = ui::IconButton(card, "CloseButton", "UI/close", {ui::Touch, ui::Touch},
                                 {-ui::Touch * 0.6f, -ui::Touch * 0.6f}, theme.surfaceAlt,
                                 [&widget] { widget.Close(); }, {1, 1});
    widget.buttonClose = &close;
    auto& comeBack = Localized(
        ui::Label(
            card, "ComeBack",
            {.size = 48, .color = theme.textSecondary, .box = {820, 140}, .position = {0, -300}}),
        "daily_reward_come_back");
    comeBack.node().SetActive(false);
    widget.comeBackText = &comeBack.node();
    widget.hintAnimation = flyKey;
    panel.SetActive(false);
    return widget;
}

// Creates the presenter first because the bar and the rank watcher both keep a pointer to it. It
// sits on its own "IQProgress" node, apart from the completion panel, so hiding that panel does
// not deactivate it.
IQProgressWidgets BuildProgress(engine::Node& screen) {
    IQProgressWidgets built;
    engine::Node& progress = screen.AddChild("IQProgress");
    auto& presenter = progress.AddComponent<IQLevelPresenter>();
    built.iQLevelPresenter = &presenter;
    // Has to come before BuildRankPopup, which looks up the row made here to attach the rank
    // badge.
    BuildBar(screen, progress, presenter);
    // Looks the row up by path, so renaming "CompletePanel" or "IQBar" means changing this line
    // and the lookup in BuildRankPopup as well.
    built.iqBar = screen.Find("CompletePanel/IQBar");
    built.iQLevelResultPopUp = &BuildRankPopup(screen, presenter);
    return built;
}

}  // namespace unbroken

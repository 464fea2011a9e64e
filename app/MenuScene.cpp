// Layout of the main menu and of its panels: the level list, the IQ rank list, the shop, the daily
// reward, the purchase waiting panel and the not-ready notice. Node names are stable for scripts
// ("Game/Canvas/Screens/MenuWindow/Buttons/ShopButton"); docs/automation.md lists them.
#include "app/MenuScene.h"

#include <optional>
#include <string>
#include <vector>

#include "app/GameSceneWidgets.h"
#include "app/LevelListScene.h"
#include "app/ProgressScene.h"
#include "app/UiKit.h"
#include "config/GameSettings.h"
#include "engine/AnimationCurve.h"
#include "engine/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollList.h"
#include "menus/DailyFigurePlay.h"
#include "menus/DailyRewardWidget.h"
#include "menus/FiguresWindow.h"
#include "menus/IQCollectionScroller.h"
#include "menus/IQLevelCollectionItem.h"
#include "menus/IQLevelListWidget.h"
#include "menus/IQLevelPresenter.h"
#include "menus/MenuWindow.h"
#include "menus/ShopCollectionItem.h"
#include "menus/ShopPresenter.h"
#include "screens/GameWindowAnimation.h"
#include "screens/WindowManager.h"
#include "services/AudioSettings.h"
#include "services/Theme.h"

namespace unbroken {
namespace {

using engine::Vec2;

using ui::ButtonLabel;
using ui::Localized;
using ui::Stretched;

// Builds the whole main menu under one hidden node and wires its buttons to MenuWindow. The
// helpers create the nodes and store pointers in the window, which fills in texts and shows or
// hides panels later. The rank list and the shop share one list panel, each fed by its own
// presenter through a registered cell template. Build order sets what covers what: the menu's
// content, then the list panels and the daily reward, then the key counter with its flying key,
// and last the waiting panel and the advertising notice.
constexpr float RankRowHeight = 300;
constexpr float ShopRowHeight = 260;

// A rounded card filling a cell, with a hairline rim.
void Card(engine::Node& cell, engine::Color fill) {
    const auto& theme = Theme::Current();
    // Leaves 10 free at each side and 12 above and below, so two neighbouring rows show a gap of
    // 24 between their cards.
    engine::Node& rim = Stretched(cell, "Card", {-20, -24});
    ui::Panel(rim, theme.border, Theme::CornerRadius).raycastTarget = false;
    ui::Panel(Stretched(rim, "Fill", {-4, -4}), fill, Theme::CornerRadius - 2).raycastTarget =
        false;
}

// Builds a rank row from two alternative groups, Reached and Locked, plus a number and a name they
// share. The texts are 560 wide and centred 500 from the left, so they start at 220, just past the
// icon, which ends at 205.
void BuildRankCell(engine::Node& cell) {
    const auto& theme = Theme::Current();
    cell.rect();
    auto& item = cell.AddComponent<IQLevelCollectionItem>();
    Card(cell, theme.surface);

    engine::Node& reached = Stretched(cell, "Reached");
    item.activeObject = &reached;
    item.activeIcon = &ui::Icon(reached, "Icon", "", {150, 150}, {130, 0}, theme.key);
    // The icon is re-anchored to the left edge so its offset of 130 counts from there, whatever
    // the row's width. Both anchors must be equal, or the icon would stretch with the cell.
    item.activeIcon->node().rect().anchorMin = item.activeIcon->node().rect().anchorMax = {0, 0.5f};
    auto& tag = ui::Label(reached, "Tag",
                          {.size = 38,
                           .color = theme.complete,
                           .box = {300, 60},
                           .position = {-180, -60},
                           .anchor = {1, 0.5f}});
    tag.bold = true;
    Localized(tag, "iq_rank_reached");
    auto& description = ui::Label(reached, "Description",
                                  {.size = 38,
                                   .color = theme.textSecondary,
                                   .box = {560, 60},
                                   .position = {500, -60},
                                   .anchor = {0, 0.5f}});
    description.alignment = engine::TextAlignment::Left;
    item.levelDescription = &description;

    // Mirrors the Reached group with its icon and text in the same places, so the two are meant to
    // be shown one at a time.
    engine::Node& locked = Stretched(cell, "Locked");
    item.inactiveObject = &locked;
    item.inactiveIcon = &ui::Icon(locked, "Icon", "", {150, 150}, {130, 0}, theme.heartEmpty);
    item.inactiveIcon->node().rect().anchorMin =
        item.inactiveIcon->node().rect().anchorMax = {0, 0.5f};
    auto& requirement = ui::Label(locked, "Requirement",
                                  {.size = 38,
                                   .color = theme.textSecondary,
                                   .box = {560, 60},
                                   .position = {500, -60},
                                   .anchor = {0, 0.5f}});
    requirement.alignment = engine::TextAlignment::Left;
    item.levelRequirement = &requirement;

    // The number and the name hang on the cell, not on a group, so they stay when the item
    // switches between reached and locked.
    auto& number = ui::Label(cell, "Number",
                             {.size = 40,
                              .color = theme.textSecondary,
                              .box = {560, 60},
                              .position = {500, 62},
                              .anchor = {0, 0.5f}});
    number.bold = true;
    number.alignment = engine::TextAlignment::Left;
    item.levelNumberText = &number;
    auto& name = ui::Label(cell, "Name",
                           {.size = 60,
                            .color = theme.textPrimary,
                            .box = {560, 80},
                            .position = {500, 4},
                            .anchor = {0, 0.5f}});
    name.bold = true;
    name.alignment = engine::TextAlignment::Left;
    item.levelNameText = &name;
}

// Builds a shop row that can serve as a free offer or a paid one. Both variants' parts are created
// in overlapping places and handed to the item, which has to pick the set that fits its data.
void BuildShopCell(engine::Node& cell) {
    const auto& theme = Theme::Current();
    cell.rect();
    auto& item = cell.AddComponent<ShopCollectionItem>();
    // The two frames are the row's buttons; the one in use follows the row's data.
    auto frame = [&](const std::string& name, engine::Color rim) -> engine::Image& {
        // The fill is 8 smaller, leaving a rim of 4, and its radius shrinks by the same 4. The
        // fill takes no touches, so a tap lands on the frame that carries the button.
        engine::Node& node = Stretched(cell, name, {-20, -24});
        auto& image = ui::Panel(node, rim, Theme::CornerRadius);
        ui::Panel(Stretched(node, "Fill", {-8, -8}), theme.surface, Theme::CornerRadius - 4)
            .raycastTarget = false;
        // The click handler runs long after this function has returned, so it copies a reference
        // of its own to the item and checks it before use.
        engine::Ref<ShopCollectionItem> row = &item;
        node.AddComponent<engine::Button>().onClick.Subscribe([row] {
            if (row) row->OnItemClicked();
        });
        return image;
    };
    // Both frames fill the same area and lead to the same handler, so the item tells a free row
    // from a paid one by its data, not by which frame was tapped.
    item.freeStroke = &frame("FreeStroke", theme.border);
    item.paidStroke = &frame("PaidStroke", theme.accent);

    // The two icons share one spot. They end at -345 and the description starts at -310, so either
    // one leaves the text where it is.
    item.hintIcon = &ui::Icon(cell, "HintIcon", "UI/key", {110, 110}, {-400, 0}, theme.key);
    item.noAdsIcon = &ui::Icon(cell, "NoAdsIcon", "UI/noads", {110, 110}, {-400, 0}, theme.accent);
    auto& description = ui::Label(
        cell, "Description",
        {.size = 50, .color = theme.textPrimary, .box = {500, 120}, .position = {-60, 0}});
    description.bold = true;
    description.alignment = engine::TextAlignment::Left;
    item.description = &description;
    auto& detail = ui::Label(
        cell, "Detail",
        {.size = 34, .color = theme.textSecondary, .box = {500, 70}, .position = {-60, -50}});
    detail.alignment = engine::TextAlignment::Left;
    // Hidden from the start, so a row shows just its description unless the item turns the detail
    // on.
    detail.node().SetActive(false);
    item.detail = &detail;

    // The "AD" label is a child of the badge, so hiding the badge's node hides both. The radius of
    // 28 is half the height, which rounds the ends fully.
    engine::Node& badge = ui::Box(cell, "WatchAdIcon", {96, 56}, {310, 30});
    item.watchAdIcon = &ui::Panel(badge, theme.key, 28);
    item.watchAdIcon->raycastTarget = false;
    ui::Label(badge, "Text",
              {.text = "AD", .size = 32, .color = theme.textPrimary, .box = {96, 56}})
        .bold = true;
    // Read when the cell is built, so a row that already exists keeps its amount if the setting
    // changes. The number is passed twice below: as the text to insert and as the count that picks
    // the wording.
    const int reward = GameSettings::Instance().addKeyForReward;
    // Counted, so it reads "+1 key" and "+2 keys".
    item.watchAdText = &Localized(
        ui::Label(
            cell, "WatchAdText",
            {.size = 40, .color = theme.textSecondary, .box = {220, 60}, .position = {310, -40}}),
        "shop_hint_x1_description", {std::to_string(reward)}, reward);
    // Covers the same right-hand area as the badge and the reward text, with the same right edge
    // at 420, so a row has room for a price or an advertising offer, not both.
    auto& price =
        ui::Label(cell, "PriceText",
                  {.size = 54, .color = theme.accent, .box = {240, 90}, .position = {300, 0}});
    price.bold = true;
    item.priceText = &price;
}

// Must run before the list panels are used, since they are given the templates by name only. The
// level list registers its own.
void RegisterMenuTemplates() {
    engine::Templates::Register(RankCellTemplate, BuildRankCell);
    engine::Templates::Register(ShopCellTemplate, BuildShopCell);
}

// A full-screen panel over the menu: a title and a close button above a scrolling list of rows
// of one height, fed by a presenter.
IQCollectionScroller& ListPanel(engine::Node& screen, const std::string& name,
                                const std::string& titleId, const char* cellTemplate,
                                float rowHeight, AbstractScrollablePresenter& presenter,
                                std::function<void()> close) {
    // The scroller sits on a view directly under the panel, and callers reach the panel as the
    // parent of the returned scroller's node. Putting another node between the two would make them
    // show and hide the wrong one.
    const auto& theme = Theme::Current();
    engine::Node& panel = Stretched(screen, name);
    ui::Panel(panel, theme.background);
    engine::Node& view =
        Stretched(panel, "Scroller", {-40, -ui::HeaderHeight - ui::BannerClearance});
    // Recentres the shortened view between header and banner: its top ends up one header height
    // below the panel's top, and its bottom one banner clearance above the panel's bottom.
    view.rect().anchoredPosition = {0, (ui::BannerClearance - ui::HeaderHeight) / 2};
    view.AddComponent<engine::RectMask>();
    ui::Panel(view, engine::Color::Clear());  // catches drags between the rows
    auto& list = view.AddComponent<engine::ScrollList>();
    list.paddingBottom = 48;
    auto& scroller = view.AddComponent<IQCollectionScroller>();
    scroller.scroller = &list;
    scroller.viewTemplate = cellTemplate;
    // Kept as a pointer, so the presenter has to live as long as the panel; here both are under
    // the menu screen's node.
    scroller.presenter = &presenter;
    scroller.levelSize = static_cast<int>(rowHeight);

    // Added after the view so the header is drawn over rows that scroll up to it. `close` is moved
    // away here and must not be used afterwards.
    Localized(ui::PanelHeader(panel, ui::HeaderHeight, std::move(close)), titleId);
    panel.SetActive(false);
    return scroller;
}

void BuildTopPanel(engine::Node& screen, MenuWindow& menu) {
    const auto& theme = Theme::Current();
    engine::Node& top = ui::Box(screen, "TopPanel", {1080, 260}, {0, -130}, ui::Top);
    // Replaces the fixed width of 1080: the anchors span the screen and the width delta is 0, so
    // the panel is as wide as the screen. The buttons then keep 110 from their own edges; on a
    // screen 1200 wide they sit at 110 and 1090.
    top.rect().anchorMin = {0, 1};
    top.rect().anchorMax = {1, 1};
    top.rect().sizeDelta = {0, 260};
    ui::IconButton(top, "DailyRewardButton", "UI/gift", {ui::Touch, ui::Touch}, {110, -20},
                   theme.surface, [&menu] { menu.OnButtonDailyReward(); }, {0, 0.5f});
    ui::IconButton(top, "SettingsButton", "UI/settings", {ui::Touch, ui::Touch}, {-110, -20},
                   theme.surface, [&menu] { menu.OnButtonSettings(); }, {1, 0.5f});
}

void BuildRank(engine::Node& screen, MenuWindow& menu) {
    const auto& theme = Theme::Current();
    // Centred 620 below the top and 620 high, the card ends at 930. The chapter text in
    // BuildButtons starts at 975, so a taller card soon runs into it.
    engine::Node& rank = ui::Box(screen, "Rank", {900, 620}, {0, -620}, ui::Top);
    ui::Panel(rank, theme.surface, Theme::CornerRadius).raycastTarget = false;
    engine::Node& halo = ui::Box(rank, "Halo", {300, 300}, {0, 120});
    // A radius of half the size makes a circle. It shares the icon's centre and is 80 wider, so 40
    // shows around the picture's box.
    ui::Panel(halo, theme.key.WithAlpha(0.14f), 150).raycastTarget = false;
    menu.currentLevelImage = &ui::Icon(rank, "Image", "UI/star", {220, 220}, {0, 120}, theme.key);
    auto& number = ui::Label(
        rank, "Number",
        {.size = 48, .color = theme.textSecondary, .box = {800, 70}, .position = {0, -70}});
    number.bold = true;
    menu.currentLevelNumber = &number;
    auto& name = ui::Label(
        rank, "Name",
        {.size = 80, .color = theme.textPrimary, .box = {800, 100}, .position = {0, -150}});
    name.bold = true;
    menu.currentLevelName = &name;
    menu.nextLevelRequired = &ui::Label(
        rank, "NextRequired",
        {.size = 42, .color = theme.textSecondary, .box = {800, 60}, .position = {0, -235}});
}

// Places the icon 40 above the centre and the caption 60 below it as children of one button, so
// the whole tile is the tap target. The node is returned for callers that need to keep it.
engine::Node& MenuButton(engine::Node& row, const std::string& name, const std::string& icon,
                         const std::string& id, float x, std::function<void()> onClick) {
    const auto& theme = Theme::Current();
    auto& button =
        ui::IconButton(row, name, "", {280, 230}, {x, 0}, theme.surface, std::move(onClick));
    ui::Icon(button.node(), "Icon", icon, {90, 90}, {0, 40}, theme.icon);
    Localized(
        ui::Label(button.node(), "Caption",
                  {.size = 40, .color = theme.textPrimary, .box = {260, 60}, .position = {0, -60}}),
        id);
    return button.node();
}

void BuildButtons(engine::Node& screen, MenuWindow& menu) {
    const auto& theme = Theme::Current();
    auto& play =
        ui::TextButton(screen, "PlayButton", "", {760, ui::Touch * 1.5f}, {0, -1180}, theme.accent,
                       theme.textOnAccent, [&menu] { menu.StartGame(true); });
    // Moves the anchor to the top of the screen after creation, so that -1180 counts from there
    // like the offsets of the chapter text and the button rows.
    play.node().rect().anchorMin = play.node().rect().anchorMax = ui::Top;
    auto& caption = ButtonLabel(play);
    caption.fontSize = 64;
    caption.bold = true;
    // The window keeps the localized caption, not just the button, so it can change the wording
    // later.
    menu.playText = &Localized(caption, "menu_play");
    auto& chapter = ui::Label(screen, "Chapter",
                              {.size = 44,
                               .color = theme.textSecondary,
                               .box = {900, 70},
                               .position = {0, -1010},
                               .anchor = ui::Top});
    menu.chapterText = &chapter;

    // Three tiles of 280 at -320, 0 and 320 leave gaps of 40. The row ends 1555 below the top, and
    // the next one starts at 1580.
    engine::Node& row = ui::Box(screen, "Buttons", {1000, 230}, {0, -1440}, ui::Top);
    menu.buttonLevels = &MenuButton(row, "LevelsButton", "UI/list", "menu_levels", -320,
                                    [&menu] { menu.OnButtonShowLevelsClicked(); });
    MenuButton(row, "RanksButton", "UI/star", "iq_list_title", 0,
               [&menu] { menu.OnButtonShowIQLevelsClicked(); });
    MenuButton(row, "ShopButton", "UI/shop", "menu_shop", 320, [&menu] { menu.OnButtonShop(); });

    // Figures of the players' own and the day's figure, beside the play order.
    ui::ButtonRow(screen, "Create",
                  {{"FiguresButton", "menu_figures",
                    [] {
                        // The window is looked up by type when the button is tapped, so nothing
                        // here depends on the figures window being built before the menu.
                        AudioSettings::PlaySound(SoundTypes::TapButton);
                        WindowManager::ShowWindow<FiguresWindow>();
                    }},
                   {"DailyFigureButton", "menu_daily_figure", [] { DailyFigurePlay::Play(); }}},
                  {.buttonSize = {460, 140},
                   .gap = 30,
                   .fontSize = 44,
                   .position = {0, -1650},
                   .anchor = ui::Top});
}

GameWindowAnimation& BuildFlyKey(engine::Node& screen, MenuWindow& menu) {
    // The target is a path below the screen and names nodes made by BuildKeyCounter, so the
    // counter is built first and renaming either node means changing the path as well.
    auto& animation = BuildFlyingKey(screen, menu.node(), "keys/KeyIcon");
    engine::Ref<GameWindowAnimation> flyKey = &animation;
    menu.hintAnimation = [flyKey](int amount, std::function<void(int)> landed) {
        // Without the animation the callback still runs, at once and with the full amount, so a
        // caller that adds keys on landing does not lose them.
        if (flyKey)
            flyKey->LaunchFlyKey(amount, std::move(landed));
        else
            landed(amount);
    };
    return animation;
}

// The key count, drawn above the full-screen panels so the keys a panel hands out land where the
// player sees them; the hint icon rings it while such a panel is open.
void BuildKeyCounter(engine::Node& screen, MenuWindow& menu) {
    const auto& theme = Theme::Current();
    // Has the same centre as the counter and is 24 larger both ways, so 12 shows all round as a
    // ring. It is added first to lie behind the counter, and is hidden until a panel asks for it.
    engine::Node& ring = ui::Box(screen, "HintIcon", {224, ui::Touch + 24}, {-340, -150}, {1, 1});
    ui::Panel(ring, theme.key, (ui::Touch + 24) / 2).raycastTarget = false;
    ring.SetActive(false);
    menu.hintIcon = &ring;
    // Lines up with the top panel's buttons: they sit 20 below the centre of a panel that is
    // itself 130 down, which gives the same 150.
    engine::Node& keys = ui::Box(screen, "keys", {200, ui::Touch}, {-340, -150}, {1, 1});
    ui::Panel(keys, theme.surface, ui::Touch / 2).raycastTarget = false;
    ui::Icon(keys, "KeyIcon", "UI/key", {70, 70}, {-50, 0}, theme.key);
    auto& count = ui::Label(keys, "Count",
                            {.text = "0",
                             .size = 54,
                             .color = theme.textPrimary,
                             .box = {100, 90},
                             .position = {40, 0}});
    count.bold = true;
    menu.keyCountText = &count;
}

// Nothing built here closes this panel. The code that shows it has to hide it again however the
// purchase ends, or the menu stays covered.
void BuildWaitingPanel(engine::Node& screen, MenuWindow& menu) {
    const auto& theme = Theme::Current();
    engine::Node& panel = Stretched(screen, "ShopWaitingPanel");
    ui::Panel(panel, theme.overlay);
    panel.AddComponent<engine::Button>();  // a purchase in progress keeps taps off the menu
    engine::Node& card = ui::Box(panel, "Card", {700, 260});
    ui::Panel(card, theme.surface, Theme::CornerRadius);
    Localized(ui::Label(card, "Text", {.size = 54, .color = theme.textPrimary, .box = {600, 100}}),
              "loading");
    panel.SetActive(false);
    menu.shopWaitingPanel = &panel;
}

void BuildAdNotReady(engine::Node& screen, MenuWindow& menu) {
    const auto& theme = Theme::Current();
    engine::Node& notice = Stretched(screen, "AdNotReady");
    ui::Panel(notice, theme.overlay);
    // A tap anywhere outside the card closes the notice through the same handler as the OK button.
    notice.AddComponent<engine::Button>().onClick.Subscribe([&menu] { menu.OnAdNotReadyWidget(); });
    engine::Node& card = ui::Box(notice, "Card", {860, 420});
    ui::Panel(card, theme.surface, Theme::CornerRadius);
    // A button without a handler takes taps on the card, so they do not reach the notice's own
    // button behind it and close the message while it is being read.
    card.AddComponent<engine::Button>();
    Localized(
        ui::Label(card, "Message",
                  {.size = 50, .color = theme.textPrimary, .box = {760, 180}, .position = {0, 60}}),
        "ad_not_ready_text");
    auto& ok = ui::TextButton(card, "CloseButton", "", {320, ui::Touch}, {0, -120}, theme.accent,
                              theme.textOnAccent, [&menu] { menu.OnAdNotReadyWidget(); });
    Localized(ButtonLabel(ok), "ok");
    notice.SetActive(false);
    // The advertising hook in GameServices.cpp turns this node on when the menu is the active
    // screen; without the pointer it falls back to the game screen's notice.
    menu.adNotReadyWidget = &notice;
}

}  // namespace

// Creates the window and its panels in drawing order and returns the window still hidden. The
// button handlers hold plain references to it, which works because it sits on the screen node
// above their buttons.
MenuWindow& BuildMenuWindow(engine::Node& screens) {
    RegisterMenuTemplates();
    const auto& theme = Theme::Current();
    engine::Node& screen = Stretched(screens, "MenuWindow");
    // Hidden before components are added, so the screen is not active while its pointers are still
    // being filled in.
    screen.SetActive(false);
    ui::Panel(screen, theme.background);
    auto& menu = screen.AddComponent<MenuWindow>();
    // Each presenter gets a child node of the screen, so it lives as long as the list panel that
    // points to it. The window keeps the rank presenter as well.
    auto& presenter = screen.AddChild("IQLevelPresenter").AddComponent<IQLevelPresenter>();
    menu.iQLevelPresenter = &presenter;
    auto& shopPresenter = screen.AddChild("ShopPresenter").AddComponent<ShopPresenter>();

    BuildTopPanel(screen, menu);
    BuildRank(screen, menu);
    BuildButtons(screen, menu);

    menu.levelListWidget =
        &BuildLevelListPanel(screen, [&menu] { menu.OnButtonShowLevelsClicked(); });
    auto& ranks = ListPanel(screen, "IQLevelList", "iq_list_title", RankCellTemplate, RankRowHeight,
                            presenter, [&menu] { menu.OnButtonShowIQLevelsClicked(); });
    // The scroller's parent is the panel itself, the node the window shows and hides; the widget
    // goes there and gets the list inside.
    engine::Node& ranksPanel = *ranks.node().parent();
    ranksPanel.AddComponent<IQLevelListWidget>().scroller = ranks.scroller;
    menu.iqLevelListWidget = &ranksPanel;
    auto& shop = ListPanel(screen, "Shop", "shop_title", ShopCellTemplate, ShopRowHeight,
                           shopPresenter, [&menu] { menu.OnButtonShop(); });
    menu.shopWidget = shop.node().parent();

    // Built before the key counter so that the counter is drawn above it. The panel's animation
    // and ring can be set only after that, since BuildKeyCounter creates the ring and the flying
    // key aims at the counter's icon.
    auto& daily = BuildDailyReward(screen, nullptr);
    menu.dailyRewardWidget = &daily;
    BuildKeyCounter(screen, menu);
    daily.hintAnimation = &BuildFlyKey(screen, menu);
    // Over the whole menu: the ringed key count above it shows where the keys land.
    daily.fullScreen = true;
    daily.hintIcon = menu.hintIcon;
    // The waiting panel and the notice come last so that they cover the lists, the daily reward
    // and the key counter too.
    BuildWaitingPanel(screen, menu);
    BuildAdNotReady(screen, menu);
    return menu;
}

}  // namespace unbroken

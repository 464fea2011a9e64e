// Layout of the level list and of its row and card templates.
#include "app/LevelListScene.h"

#include <cmath>

#include "app/UiKit.h"
#include "engine/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Polyline.h"
#include "engine/ui/ScrollList.h"
#include "menus/ChapterHeaderItem.h"
#include "menus/CollectionScroller.h"
#include "menus/ComingSoonCollectionItem.h"
#include "menus/LevelCollectionItem.h"
#include "menus/LevelGroupItem.h"
#include "menus/LevelListWidget.h"
#include "screens/GameWindow.h"
#include "services/Theme.h"

namespace unbroken {
namespace {

using engine::Vec2;

// Builds the full-screen panel of level cards used by both the game screen and the main menu.
// BuildLevelListPanel registers the row and card builders by name, lays out a masked scrolling
// view between the header and the banner space, and gives the scroller the names to make its rows
// from. The builders place nodes and store pointers to them in the item components, which are left
// to choose what a card shows. Later siblings draw over earlier ones, so the order of the build
// calls is part of the layout.
constexpr float SideMargin = 40;
constexpr float RowHeight = 420;
constexpr float CellGap = 28;
// A card keeps about the shape it has in a phone's portrait screen in a wide window.
constexpr float MaxCellWidth = 560;
// Anchors run from 0 at the left and bottom to 1 at the right and top, and a position is the
// offset of a box's centre from its anchor: {-92, 92} at BottomRight is 92 in and 92 up.
constexpr Vec2 TopLeft{0, 1}, BottomLeft{0, 0}, TopRight{1, 1}, BottomRight{1, 0};

using ui::Localized;
using ui::Stretched;

// A tick drawn in a size x size box centred on the node.
engine::Polyline& CheckMark(engine::Node& parent, const std::string& name, float size,
                            Vec2 position, Vec2 anchor, engine::Color color, float thickness) {
    engine::Node& node = ui::Box(parent, name, {size, size}, position, anchor);
    auto& tick = node.AddComponent<engine::Polyline>();
    // The points are fractions of the box, so the shape scales with size; thickness does not,
    // which is why callers pass 8 for a 40 box and 24 for a 150 one.
    tick.relativeToRect = true;
    tick.points = {{0.12f, 0.52f}, {0.4f, 0.24f}, {0.88f, 0.76f}};
    tick.thickness = thickness;
    tick.color = color;
    return tick;
}

// A padlock: a rounded body under a shackle.
void Padlock(engine::Node& parent, Vec2 position, Vec2 anchor, engine::Color color) {
    engine::Node& lock = ui::Box(parent, "Padlock", {90, 110}, position, anchor);
    auto& shackle = ui::Box(lock, "Shackle", {56, 56}, {0, 22}).AddComponent<engine::Polyline>();
    shackle.relativeToRect = true;
    shackle.points = {{0.1f, 0.1f}};
    // Thirteen points sweep from pi down to 0: i = 0 gives (0.1, 0.55), i = 6 the top at (0.5,
    // 0.95) and i = 12 (0.9, 0.55). They meet the straight legs at x = 0.1 and x = 0.9.
    for (int i = 0; i <= 12; ++i) {
        const float a = 3.14159265f * (1 - i / 12.0f);
        shackle.points.push_back({0.5f + 0.4f * std::cos(a), 0.55f + 0.4f * std::sin(a)});
    }
    shackle.points.push_back({0.9f, 0.1f});
    shackle.thickness = 12;
    shackle.color = color;
    // Added after the shackle so it hides the leg ends: they stop near y = -0.4 in the lock's box,
    // while the body reaches up to -23 + 32 = 9.
    engine::Node& body = ui::Box(lock, "Body", {90, 64}, {0, -23});
    ui::Panel(body, color, 14).raycastTarget = false;
    ui::Panel(ui::Box(body, "Keyhole", {14, 24}, {0, 2}), Theme::Current().surface, 7)
        .raycastTarget = false;
}

// Builds one card with its open, complete, locked and error groups all in place, and hands each to
// the item. A new group has to be stored in the item too, or it shows in every state.
void BuildLevelCell(engine::Node& cell) {
    const auto& theme = Theme::Current();
    cell.rect();
    auto& item = cell.AddComponent<LevelCollectionItem>();

    // Drawn first so the card covers all but its rim.
    engine::Node& current = Stretched(cell, "Current", {14, 14});
    // The node is 14 larger in each direction, so 7 shows on each side; adding the same 7 to the
    // radius keeps the rim even round the corners.
    ui::Panel(current, theme.accent, Theme::CornerRadius + 7).raycastTarget = false;
    item.current = &current;

    engine::Node& card = Stretched(cell, "Card");
    ui::Panel(card, theme.border, Theme::CornerRadius);
    ui::Panel(Stretched(card, "Fill", {-4, -4}), theme.surface, Theme::CornerRadius - 2);

    // The box is 400 wide and centred 230 in, so the left-aligned number starts 30 from the card's
    // edge. The time below starts at the same 30 (140 - 110).
    auto& number = ui::Label(cell, "Number",
                             {.size = 112,
                              .color = theme.textPrimary,
                              .box = {400, 130},
                              .position = {230, -95},
                              .anchor = TopLeft});
    number.bold = true;
    number.alignment = engine::TextAlignment::Left;
    item.levelNumberText = &number;

    engine::Node& open = Stretched(cell, "Open");
    auto& play = ui::Box(open, "Play", {120, 120}, {-92, 92}, BottomRight);
    ui::Panel(play, theme.accent, 60).raycastTarget = false;
    ui::Icon(play, "Icon", "UI/next", {60, 60}, {4, 0}, theme.textOnAccent);
    item.activeObject = &open;

    engine::Node& complete = Stretched(cell, "Complete");
    engine::Node& pictureBox = ui::Box(complete, "Picture", {230, 230}, {-145, 150}, BottomRight);
    item.levelCompletedIcon = &ui::Icon(pictureBox, "Image", "", {230, 230});
    // Shares its centre with the picture above, so the item can put either one in the same place.
    item.levelCompletedIconMissing =
        &CheckMark(complete, "NoPicture", 150, {-145, 150}, BottomRight, theme.complete, 24).node();
    engine::Node& badge = ui::Box(complete, "Badge", {68, 68}, {-62, -62}, TopRight);
    ui::Panel(badge, theme.complete.WithAlpha(0.16f), 34).raycastTarget = false;
    CheckMark(badge, "Tick", 40, {}, {0.5f, 0.5f}, theme.complete, 8);
    auto& timer = ui::Label(complete, "Time",
                            {.size = 50,
                             .color = theme.textSecondary,
                             .box = {220, 70},
                             .position = {140, 66},
                             .anchor = BottomLeft});
    timer.alignment = engine::TextAlignment::Left;
    item.timerText = &timer;
    item.levelComplete = &complete;

    // Comes after the number and the other groups so its wash dims them; the error strip is added
    // later and stays at full strength. The wash takes no touches, so a tap on a locked card still
    // reaches the item, which has to handle it.
    engine::Node& locked = Stretched(cell, "Locked");
    ui::Panel(locked, theme.surface.WithAlpha(0.6f), Theme::CornerRadius).raycastTarget = false;
    Padlock(locked, {-92, 96}, BottomRight, theme.textSecondary);
    item.deActiveObject = &locked;

    engine::Node& error = ui::Box(cell, "Error", {440, 64}, {0, 46}, {0.5f, 0});
    ui::Panel(error, theme.error.WithAlpha(0.12f), 32).raycastTarget = false;
    auto& errorText =
        ui::Label(error, "Text", {.size = 32, .color = theme.error, .box = {410, 56}});
    item.errorText = &errorText;
    item.error = &error;

    // The button sits on the cell itself, so the whole card is one target. The handler tests its
    // reference first, so a click after the item is gone does nothing.
    cell.AddComponent<engine::Button>().onClick.Subscribe(
        [ref = engine::Ref<LevelCollectionItem>(&item)] {
            if (ref) ref->OnLoadLevelButtonClicked();
        });
}

// Runs for each list panel built, the menu's and the game's alike, with the same names and
// builders each time.
void RegisterLevelListTemplates() {
    engine::Templates::Register(LevelCellTemplate, BuildLevelCell);
    engine::Templates::Register(LevelRowTemplate, [](engine::Node& row) {
        row.rect();
        // The row holds no cards yet: it gets the card template's name, the gap and the width
        // limit.
        auto& group = row.AddComponent<LevelGroupItem>();
        group.levelCollectionItemTemplate = LevelCellTemplate;
        group.cellGap = CellGap;
        group.maxCellWidth = MaxCellWidth;
    });
    engine::Templates::Register(ChapterHeaderTemplate, [](engine::Node& row) {
        row.rect();
        auto& item = row.AddComponent<ChapterHeaderItem>();
        const auto& theme = Theme::Current();
        auto& title =
            ui::Label(row, "Title", {.size = 52, .color = theme.textPrimary, .box = {900, 90}});
        title.bold = true;
        item.title = &title;
    });
    engine::Templates::Register(ComingSoonRowTemplate, [](engine::Node& row) {
        row.rect();
        row.AddComponent<ComingSoonCollectionItem>();
        const auto& theme = Theme::Current();
        ui::Label(row, "Label",
                  {.text = LevelCollectionItem::ComingSoonText,
                   .size = 48,
                   .color = theme.textSecondary,
                   .box = {900, 90}});
    });
}

}  // namespace

engine::Node& BuildLevelListPanel(engine::Node& screen, std::function<void()> close) {
    RegisterLevelListTemplates();
    const auto& theme = Theme::Current();
    engine::Node& panel = Stretched(screen, "LevelList");
    ui::Panel(panel, theme.background);
    auto& widget = panel.AddComponent<LevelListWidget>();

    engine::Node& view =
        Stretched(panel, "Scroller", {-2 * SideMargin, -ui::HeaderHeight - ui::BannerClearance});
    // The view is shortened by header plus banner but stays centred, so it is shifted by half
    // their difference. With a header of 200 and a banner of 100 it loses 150 at each end, then
    // moves down 50: 200 free above, 100 below.
    view.rect().anchoredPosition = {0, (ui::BannerClearance - ui::HeaderHeight) / 2};
    view.AddComponent<engine::RectMask>();
    ui::Panel(view, engine::Color::Clear());  // catches drags between the cards
    auto& list = view.AddComponent<engine::ScrollList>();
    list.paddingTop = 0;
    list.paddingBottom = 48;
    auto& scroller = view.AddComponent<CollectionScroller>();
    scroller.scroller = &list;
    scroller.LevelGroupItemTemplate = LevelRowTemplate;
    scroller.ComingSoonTemplate = ComingSoonRowTemplate;
    scroller.ChapterHeaderTemplate = ChapterHeaderTemplate;
    // The scroller takes whole units, so a fractional RowHeight would lose its fraction here.
    scroller.levelSize = static_cast<int>(RowHeight);
    widget.scroller = &list;
    widget.collectionScroller = &scroller;

    // The header comes after the list so cards scrolled under it stay hidden and untouchable.
    Localized(ui::PanelHeader(panel, ui::HeaderHeight, std::move(close)), "level_list_title");

    panel.SetActive(false);
    return panel;
}

// The close button goes through the game screen's own handler, the one for showing levels, instead
// of hiding the panel directly. The handler keeps a reference to `game`, which must outlive the
// panel.
void BuildLevelList(engine::Node& screen, GameWindow& game) {
    game.levelListWidget =
        &BuildLevelListPanel(screen, [&game] { game.OnButtonShowLevelsClicked(); });
}

}  // namespace unbroken

// Layout of the figures screens. Node names are stable for scripts
// ("Game/Canvas/Screens/FiguresWindow/PasteButton"); docs/automation.md lists them.
#include "app/FiguresScene.h"

#include "app/UiKit.h"
#include "engine/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollList.h"
#include "menus/FigureEditorWindow.h"
#include "menus/FigurePlayWindow.h"
#include "menus/FigureRowItem.h"
#include "menus/FiguresWindow.h"
#include "menus/MenuWindow.h"
#include "screens/WindowManager.h"
#include "services/Theme.h"

namespace unbroken {
namespace {

using engine::Vec2;
using ui::Localized;
using ui::Stretched;

using ui::BannerClearance;
using ui::Bottom;
using ui::HeaderHeight;
using ui::Top;
using ui::Touch;
// The kept figures' list: from below the shared code's line, the cards 960 wide, 150 high.
constexpr float ListTop = 840;
// On a screen 1080 wide, 60 on either side leaves 960, exactly RowWidth. Change the two together,
// or the cards will be clipped or leave uneven room.
constexpr float ListMargin = 60;
constexpr float RowWidth = 960, RowCard = 150;
// The key that ties the row builder to the list: BuildFiguresWindow registers the builder under it
// and gives the window the same name.
constexpr const char* FigureRowTemplate = "FigureRow";

// Builds a wide button hung from the top of the screen. The y is an offset from the top edge, so
// negative values go down. The primary look takes the accent colour with its matching text colour,
// the other the plain surface.
engine::Button& WideButton(engine::Node& screen, const std::string& name, const std::string& id,
                           float y, bool primary, std::function<void()> onClick) {
    const auto& theme = Theme::Current();
    auto& button = ui::TextButton(
        screen, name, "", {860, Touch * 1.3f}, {0, y}, primary ? theme.accent : theme.surface,
        primary ? theme.textOnAccent : theme.textPrimary, std::move(onClick));
    // Both anchors are set to the same point, so the button keeps its fixed size and y is measured
    // from the top edge rather than from where TextButton first placed it.
    button.node().rect().anchorMin = button.node().rect().anchorMax = Top;
    ui::ButtonLabel(button).fontSize = 54;
    Localized(ui::ButtonLabel(button), id);
    return button;
}

// A kept figure's row: its name and grade, then play, share and delete.
void BuildFigureRow(engine::Node& row) {
    const auto& theme = Theme::Current();
    row.rect();
    auto& item = row.AddComponent<FigureRowItem>();
    engine::Node& card = ui::Box(row, "Card", {RowWidth, RowCard}, {0, 0});
    // The card takes no presses, so a drag that starts on it between the buttons falls through to
    // the list's own panel, which is there to catch drags.
    ui::Panel(card, theme.surface, Theme::CornerRadius).raycastTarget = false;
    auto& name = ui::Label(
        row, "Name",
        {.size = 40, .color = theme.textPrimary, .box = {400, 100}, .position = {-250, 0}});
    name.alignment = engine::TextAlignment::Left;
    item.nameText = &Localized(name, "");
    // The click handlers hold this reference rather than a bare pointer and test it before the
    // call, since a row may be gone by the time a click is delivered.
    engine::Ref<FigureRowItem> self = &item;
    // Shared by the three buttons; the handler is passed as a pointer to a member of
    // FigureRowItem.
    auto button = [&](const std::string& buttonName, const std::string& caption, float x,
                      bool primary, void (FigureRowItem::*onClick)()) {
        // The click lambda copies self and onClick. Both are locals here and are gone long before
        // the first click, so capturing them by reference would leave them dangling.
        auto& b = ui::TextButton(row, buttonName, "", {150, 110}, {x, 0},
                                 primary ? theme.accent : theme.surfaceAlt,
                                 primary ? theme.textOnAccent : theme.textPrimary, [self, onClick] {
                                     if (self) (self.Get()->*onClick)();
                                 });
        ui::ButtonLabel(b).fontSize = 36;
        Localized(ui::ButtonLabel(b), caption);
    };
    // The buttons are 150 wide and 160 apart, so they span -5 to 145, 155 to 305 and 315 to 465,
    // inside the card's right edge at 480. The name's box ends at -50, clear of the first button.
    button("PlayButton", "figure_play", 70, true, &FigureRowItem::OnButtonPlay);
    button("ShareButton", "figure_share", 230, false, &FigureRowItem::OnButtonShare);
    button("DeleteButton", "editor_tool_delete", 390, false, &FigureRowItem::OnButtonDelete);
}

// Registers the row template and builds the hidden figures screen. The click handlers capture the
// window component by reference; it sits on the screen node that also holds the buttons, so they
// share its lifetime.
FiguresWindow& BuildFiguresWindow(engine::Node& screens) {
    engine::Templates::Register(FigureRowTemplate, BuildFigureRow);
    const auto& theme = Theme::Current();
    engine::Node& screen = Stretched(screens, "FiguresWindow");
    screen.SetActive(false);
    ui::Panel(screen, theme.background);
    auto& figures = screen.AddComponent<FiguresWindow>();
    // The way back to the menu is supplied as a callback, so the window is told where to go by the
    // scene.
    figures.showMenu = [] { WindowManager::ShowWindow<MenuWindow>(); };
    Localized(ui::PanelHeader(screen, HeaderHeight, [&figures] { figures.OnButtonBack(); }),
              "figures_title");

    WideButton(screen, "NewButton", "figures_new", -400, true,
               [&figures] { figures.OnButtonNew(); });
    WideButton(screen, "PasteButton", "figures_paste", -590, false,
               [&figures] { figures.OnButtonPaste(); });
    auto& message = ui::Label(screen, "Message",
                              {.size = 44,
                               .color = theme.textSecondary,
                               .box = {900, 100},
                               .position = {0, -720},
                               .anchor = Top});
    Localized(message, "");
    // Built hidden; the window gets the label so that it can show it when there is something to
    // say.
    message.node().SetActive(false);
    figures.message = &message;
    // Centred 790 below the top and 60 high, the code covers 760 to 820, which leaves 20 before
    // the list begins at ListTop. Moving this line means moving ListTop too.
    figures.codeText = &ui::Label(screen, "Code",
                                  {.size = 30,
                                   .color = theme.textSecondary,
                                   .box = {1000, 60},
                                   .position = {0, -790},
                                   .anchor = Top});
    auto& empty = ui::Label(screen, "Empty",
                            {.size = 44,
                             .color = theme.textSecondary,
                             .box = {900, 100},
                             .position = {0, -900},
                             .anchor = Top});
    Localized(empty, "figures_empty");
    // The window is given the node rather than the text, because the notice is switched as a
    // whole. It lies in the area the list covers, 850 to 950 below the top.
    figures.emptyText = &empty.node();
    // Below the code, down to the advertising banner; the rows scroll under the code's line.
    engine::Node& view = Stretched(screen, "List", {-2 * ListMargin, -ListTop - BannerClearance});
    // The size was reduced by both margins at once, so the centre must move by half their
    // difference. With a banner clearance of 200, say, the height shrinks by 1040 and the centre
    // moves down 320: the top edge ends 520 + 320 = 840 below the screen's top and the bottom edge
    // 520 - 320 = 200 above its bottom.
    view.rect().anchoredPosition = {0, (BannerClearance - ListTop) / 2};
    // Clips rows scrolled past the view, which would otherwise be drawn over the code above and
    // the banner's strip below.
    view.AddComponent<engine::RectMask>();
    ui::Panel(view, engine::Color::Clear());  // catches drags between the rows
    auto& list = view.AddComponent<engine::ScrollList>();
    // Room under the last row, so it can be scrolled clear of the view's lower edge.
    list.paddingBottom = 48;
    figures.list = &list;
    // Must be the name registered at the top of this function.
    figures.rowTemplate = FigureRowTemplate;
    return figures;
}

// Builds the hidden screen a figure is played on, and hands the window the labels and panels that
// change during play. The figure itself is not placed here; only its container is.
FigurePlayWindow& BuildFigurePlayWindow(engine::Node& screens) {
    const auto& theme = Theme::Current();
    engine::Node& screen = Stretched(screens, "FigurePlayWindow");
    screen.SetActive(false);
    ui::Panel(screen, theme.background);
    auto& play = screen.AddComponent<FigurePlayWindow>();
    // The figures screen is named by type and looked up on the call, so it does not matter which
    // of the two screens is built first.
    play.defaultBack = [] { WindowManager::ShowWindow<FiguresWindow>(); };
    // The same frame as the game screen's: a figure plays where a level would.
    play.levelContainer = &ui::Box(screen, "LevelContainer", {1000, 1000}, {0, -40});

    engine::Node& top = ui::Box(screen, "TopPanel", {1080, 260}, {0, -130}, Top);
    // Spread between the left and right edges, the panel takes the screen's width: a width delta
    // of 0 replaces the 1080 given above. The height stays 260, and the offset of -130 puts its
    // top edge flush with the screen's.
    top.rect().anchorMin = {0, 1};
    top.rect().anchorMax = {1, 1};
    top.rect().sizeDelta = {0, 260};
    // Anchored to the panel's left edge, and the reset button to its right edge, so both keep
    // their 110 from the side on any screen width.
    ui::IconButton(top, "BackButton", "UI/home", {Touch, Touch}, {110, -20}, theme.surface,
                   [&play] { play.OnButtonBack(); }, {0, 0.5f});
    ui::IconButton(top, "ResetButton", "UI/restart", {Touch, Touch}, {-110, -20}, theme.surface,
                   [&play] { play.OnButtonRestart(); }, {1, 0.5f});
    auto& title = ui::Label(screen, "Title",
                            {.size = 72,
                             .color = theme.textPrimary,
                             .box = {700, 110},
                             .position = {0, -300},
                             .anchor = Top});
    title.bold = true;
    play.title = &Localized(title, "");
    auto& subtitle = ui::Label(screen, "Subtitle",
                               {.size = 44,
                                .color = theme.textSecondary,
                                .box = {800, 70},
                                .position = {0, -380},
                                .anchor = Top});
    play.subtitle = &Localized(subtitle, "");
    subtitle.node().SetActive(false);
    // This line covers 170 to 230 above the bottom edge. The completion panel, 420 high and
    // centred at 470, starts at 260, so the code stays in view after the figure is done.
    play.code = &ui::Label(screen, "Code",
                           {.size = 30,
                            .color = theme.textSecondary,
                            .box = {1000, 60},
                            .position = {0, 200},
                            .anchor = Bottom});
    play.mistakes = &ui::Label(screen, "Mistakes",
                               {.size = 48,
                                .color = theme.textSecondary,
                                .box = {400, 80},
                                .position = {0, -460},
                                .anchor = Top});
    // Under the figure, above its code: why the last mistake was one.
    auto& reason = ui::Label(screen, "MistakeReason",
                             {.size = 46,
                              .color = theme.error,
                              .box = {1000, 80},
                              .position = {0, 330},
                              .anchor = Bottom});
    reason.bold = true;
    // The group lets the whole line be faded. It must not take presses, as the line appears while
    // the player may still be tracing.
    auto& reasonGroup = reason.node().AddComponent<engine::CanvasGroup>();
    reasonGroup.blocksRaycasts = false;
    reasonGroup.alpha = 0;
    // The line is both inactive and fully transparent, so showing it takes two steps: activating
    // the node and raising the group's alpha.
    reason.node().SetActive(false);
    play.mistakeReasonText = &reason;
    play.mistakeReasonGroup = &reasonGroup;
    auto& error =
        ui::Label(screen, "Error", {.size = 48, .color = theme.textSecondary, .box = {900, 140}});
    Localized(error, "figure_code_rules");
    // Hidden until the window has a code it cannot play; with no position given, the text sits in
    // the middle of the screen.
    error.node().SetActive(false);
    play.errorText = &error.node();

    // Clear of the figure's code under it, which stays readable for passing on.
    engine::Node& panel = ui::Box(screen, "CompletePanel", {980, 420}, {0, 470}, Bottom);
    ui::Panel(panel, theme.surface, Theme::CornerRadius);
    auto& done = ui::Label(
        panel, "Title",
        {.size = 72, .color = theme.textPrimary, .box = {880, 120}, .position = {0, 100}});
    done.bold = true;
    Localized(done, "figure_complete");
    auto& back = ui::TextButton(panel, "BackButton", "", {520, Touch * 1.2f}, {0, -80},
                                theme.accent, theme.textOnAccent, [&play] { play.OnButtonBack(); });
    Localized(ui::ButtonLabel(back), "ok");
    // Hidden last, when its contents are complete; the window receives the panel node and so shows
    // or hides the title and the button together.
    panel.SetActive(false);
    play.completePanel = &panel;
    return play;
}

// The canvas: the level container's frame, a view of the figure area with the grid the points
// snap to; what the view zooms past its edges is clipped.
engine::Node& BuildCanvas(engine::Node& screen, FigureEditorWindow& editor) {
    const auto& theme = Theme::Current();
    engine::Node& canvas = ui::Box(screen, "Canvas", {1000, 1000}, {0, -40});
    ui::Panel(canvas, theme.surface, Theme::CornerRadius).raycastTarget = false;
    canvas.AddComponent<engine::RectMask>();
    editor.canvas = &canvas;
    // Three layers of the same size, in drawing order: the grid at the back, the figure over it,
    // the marks on top. The size and place match the play screen's level container, so a figure is
    // drawn as large as it will be played.
    editor.grid = &ui::Box(canvas, "Grid", {1000, 1000});
    editor.preview = &ui::Box(canvas, "Figure", {1000, 1000});
    editor.marks = &ui::Box(canvas, "Marks", {1000, 1000});
    return canvas;
}

// Builds the hidden editor screen. The canvas comes first, so the panels and buttons added later
// are drawn over it.
FigureEditorWindow& BuildEditorWindow(engine::Node& screens) {
    const auto& theme = Theme::Current();
    engine::Node& screen = Stretched(screens, "FigureEditorWindow");
    screen.SetActive(false);
    ui::Panel(screen, theme.background);
    auto& editor = screen.AddComponent<FigureEditorWindow>();
    BuildCanvas(screen, editor);

    engine::Node& top = ui::Box(screen, "TopPanel", {1080, 260}, {0, -130}, Top);
    top.rect().anchorMin = {0, 1};
    top.rect().anchorMax = {1, 1};
    top.rect().sizeDelta = {0, 260};
    ui::IconButton(top, "BackButton", "UI/home", {Touch, Touch}, {110, -20}, theme.surface,
                   [&editor] { editor.OnButtonBack(); }, {0, 0.5f});
    // Two buttons of 240 with a gap of 20 make a row of 500. Centred 290 from the right edge, it
    // ends 40 short of that edge.
    const auto actions = ui::ButtonRow(
        top, "Actions",
        {{"TestButton", "editor_test", [&editor] { editor.OnButtonTest(); }, theme.accent,
          theme.textOnAccent},
         {"KeepButton", "editor_keep", [&editor] { editor.OnButtonKeep(); }, theme.complete,
          theme.textOnAccent}},
        {.buttonSize = {240, 110}, .gap = 20, .position = {-290, -20}, .anchor = {1, 0.5f}});
    // Picked by position, so these indices must follow the order of the entries above.
    editor.testButton = &actions.buttons[0]->node();
    editor.keepButton = &actions.buttons[1]->node();

    // The return type is spelled out because a plain lambda would return the text by value, and
    // the window needs the address of the real label.
    auto verdict = [&](const std::string& name, float y) -> engine::Text& {
        auto& text = ui::Label(screen, name,
                               {.size = 42,
                                .color = theme.textPrimary,
                                .box = {1000, 70},
                                .position = {0, y},
                                .anchor = Top});
        return Localized(text, "");
    };
    editor.oneStroke = &verdict("OneStroke", -300);
    editor.search = &verdict("Search", -375);
    editor.search->color = theme.textSecondary;

    std::vector<ui::RowButton> toolButtons;
    // The order must match FigureEditorWindow::Tool: the loop below casts the index to that type,
    // so swapping two rows would make a button choose the wrong tool.
    const std::pair<const char*, const char*> toolNames[] = {
        {"DrawButton", "editor_tool_draw"},
        {"ArcButton", "editor_tool_arc"},
        {"BendButton", "editor_tool_bend"},
        {"MoveButton", "editor_tool_move"},
        {"DeleteButton", "editor_tool_delete"}};
    // The tool is copied into each handler, because the loop variable is gone when the button is
    // pressed.
    for (int i = 0; i < 5; ++i) {
        const auto kind = static_cast<FigureEditorWindow::Tool>(i);
        toolButtons.push_back(
            {toolNames[i].first, toolNames[i].second, [&editor, kind] { editor.SetTool(kind); }});
    }
    // Five buttons of 196 and four gaps of 12 make 1028, which just fits a width of 1080. A sixth
    // tool would need narrower buttons.
    const auto tools = ui::ButtonRow(screen, "Tools", toolButtons,
                                     {.buttonSize = {196, 110},
                                      .gap = 12,
                                      .fontSize = 40,
                                      .position = {0, 345},
                                      .anchor = Bottom});
    // A tint laid 3 units inside each button marks the chosen tool. It takes no presses, so the
    // button under it still gets the tap. The first tool is marked from the start, and toolButtons
    // keeps the order of the tools.
    for (size_t i = 0; i < tools.buttons.size(); ++i) {
        engine::Node& chosen = Stretched(tools.buttons[i]->node(), "Chosen", {-6, -6});
        ui::Panel(chosen, theme.accent.WithAlpha(0.25f), 50).raycastTarget = false;
        chosen.SetActive(i == 0);
        editor.toolButtons.push_back(&tools.buttons[i]->node());
    }
    const auto edits =
        ui::ButtonRow(screen, "Edits",
                      {{"UndoButton", "editor_undo", [&editor] { editor.Undo(); }},
                       {"RedoButton", "editor_redo", [&editor] { editor.Redo(); }},
                       {"FitButton", "editor_fit", [&editor] { editor.ZoomToFit(); }},
                       {"SnapButton", "editor_snap", [&editor] { editor.ToggleSnap(); }}},
                      {.buttonSize = {240, 110},
                       .gap = 20,
                       .fontSize = 40,
                       .position = {0, 220},
                       .anchor = Bottom});
    // Index 3 is the snap button, the last entry above. Its tint is left active, so snapping shows
    // as on when the editor first opens.
    engine::Node& snapOn = Stretched(edits.buttons[3]->node(), "Chosen", {-6, -6});
    ui::Panel(snapOn, theme.accent.WithAlpha(0.25f), 50).raycastTarget = false;
    editor.snapOn = &snapOn;
    return editor;
}

}  // namespace

// Builds the three screens under the given node and returns plain pointers to their windows. The
// nodes belong to the scene, not to the returned struct; BuildGameScene passes the pointers to the
// window manager.
FigureScreens BuildFigureScreens(engine::Node& screens) {
    FigureScreens built;
    built.figures = &BuildFiguresWindow(screens);
    built.play = &BuildFigurePlayWindow(screens);
    built.editor = &BuildEditorWindow(screens);
    return built;
}

}  // namespace unbroken

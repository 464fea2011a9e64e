// Layout of the figures screens. Node names are stable for scripts
// ("Game/Canvas/Screens/FiguresWindow/PasteButton"); docs/automation.md lists them.
#include "app/FiguresScene.h"

#include "app/UiKit.h"
#include "menus/FigurePlayWindow.h"
#include "menus/FiguresWindow.h"
#include "menus/MenuWindow.h"
#include "screens/WindowManager.h"
#include "services/Theme.h"

namespace unbroken {
namespace {

using engine::Vec2;
using ui::Localized;
using ui::Stretched;

constexpr float Touch = Theme::MinTouchTarget;
constexpr float HeaderHeight = 280;
constexpr Vec2 Top{0.5f, 1};
constexpr Vec2 Bottom{0.5f, 0};

engine::Text& Caption(engine::Button& button) {
    return *button.node().Find("Label")->GetComponent<engine::Text>();
}

engine::Button& WideButton(engine::Node& screen, const std::string& name, const std::string& id,
                           float y, bool primary, std::function<void()> onClick) {
    const auto& theme = Theme::Current();
    auto& button = ui::TextButton(
        screen, name, "", {860, Touch * 1.3f}, {0, y}, primary ? theme.accent : theme.surface,
        primary ? theme.textOnAccent : theme.textPrimary, std::move(onClick));
    button.node().rect().anchorMin = button.node().rect().anchorMax = Top;
    Caption(button).fontSize = 54;
    Localized(Caption(button), id);
    return button;
}

FiguresWindow& BuildFiguresWindow(engine::Node& screens) {
    const auto& theme = Theme::Current();
    engine::Node& screen = Stretched(screens, "FiguresWindow");
    screen.SetActive(false);
    ui::Panel(screen, theme.background);
    auto& figures = screen.AddComponent<FiguresWindow>();
    figures.showMenu = [] { WindowManager::ShowWindow<MenuWindow>(); };
    Localized(ui::PanelHeader(screen, HeaderHeight, [&figures] { figures.OnButtonBack(); }),
              "figures_title");

    WideButton(screen, "PasteButton", "figures_paste", -420, false,
               [&figures] { figures.OnButtonPaste(); });
    auto& message = ui::Label(screen, "Message",
                              {.size = 44,
                               .color = theme.textSecondary,
                               .box = {900, 140},
                               .position = {0, -560},
                               .anchor = Top});
    Localized(message, "");
    message.node().SetActive(false);
    figures.message = &message;
    return figures;
}

FigurePlayWindow& BuildFigurePlayWindow(engine::Node& screens) {
    const auto& theme = Theme::Current();
    engine::Node& screen = Stretched(screens, "FigurePlayWindow");
    screen.SetActive(false);
    ui::Panel(screen, theme.background);
    auto& play = screen.AddComponent<FigurePlayWindow>();
    play.defaultBack = [] { WindowManager::ShowWindow<FiguresWindow>(); };
    // The same frame as the game screen's: a figure plays where a level would.
    play.levelContainer = &ui::Box(screen, "LevelContainer", {1000, 1000}, {0, -40});

    engine::Node& top = ui::Box(screen, "TopPanel", {1080, 260}, {0, -130}, Top);
    top.rect().anchorMin = {0, 1};
    top.rect().anchorMax = {1, 1};
    top.rect().sizeDelta = {0, 260};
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
    auto& error =
        ui::Label(screen, "Error", {.size = 48, .color = theme.textSecondary, .box = {900, 140}});
    Localized(error, "figure_code_rules");
    error.node().SetActive(false);
    play.errorText = &error.node();

    engine::Node& panel = ui::Box(screen, "CompletePanel", {980, 420}, {0, 300}, Bottom);
    ui::Panel(panel, theme.surface, Theme::CornerRadius);
    auto& done = ui::Label(
        panel, "Title",
        {.size = 72, .color = theme.textPrimary, .box = {880, 120}, .position = {0, 100}});
    done.bold = true;
    Localized(done, "figure_complete");
    auto& back = ui::TextButton(panel, "BackButton", "", {520, Touch * 1.2f}, {0, -80},
                                theme.accent, theme.textOnAccent, [&play] { play.OnButtonBack(); });
    Localized(Caption(back), "ok");
    panel.SetActive(false);
    play.completePanel = &panel;
    return play;
}

}  // namespace

FigureScreens BuildFigureScreens(engine::Node& screens) {
    FigureScreens built;
    built.figures = &BuildFiguresWindow(screens);
    built.play = &BuildFigurePlayWindow(screens);
    return built;
}

}  // namespace unbroken

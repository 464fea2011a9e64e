// Whether a player can read the figure, in both colour schemes: measured on pixels the real
// renderer drew. Through the binary, a level with a plain crossing is shot in the scheme the
// desktop asks for (GTK_THEME): the figure stands out from the background, a point where lines
// meet carries a dot and the crossing does not. On a drawn sample of the four play roles
// (figure, stroke, hint trail, mistake marker) the contrast minimums hold and every pair stays
// apart under simulated deuteranopia, protanopia and tritanopia.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "common/ColorScheme.h"
#include "config/GameSettings.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Polyline.h"
#include "look/LookSupport.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "services/Theme.h"
#include "support/ColourVision.h"
#include "support/RunBinary.h"
#include "support/ScriptSteps.h"

namespace unbroken::testing {
namespace {

using nlohmann::json;

constexpr Vision Visions[] = {Vision::Typical, Vision::Deuteranopia, Vision::Protanopia,
                              Vision::Tritanopia};
constexpr double GraphicsContrast = 3.0;  // the usual minimum for lines and shapes
constexpr double DistinctColours = 20.0;  // CIE 1976; roles must read as different colours

struct Scheme {
    const char* name;
    bool dark;
    const char* gtkTheme;
};

void PrintTo(const Scheme& scheme, std::ostream* out) {
    *out << scheme.name;
}

const json* FindNodeEndingWith(const json& node, const std::string& suffix) {
    if (!node.is_object()) return nullptr;
    const auto pathField = node.find("path");
    const std::string path =
        pathField != node.end() && pathField->is_string() ? pathField->get<std::string>() : "";
    if (path.size() >= suffix.size() &&
        path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
        return &node;
    if (const auto children = node.find("children"); children != node.end())
        for (const json& child : *children)
            if (const json* found = FindNodeEndingWith(child, suffix)) return found;
    return nullptr;
}

struct Point2 {
    double x = 0, y = 0;
};

// Where two segments cross inside both (not at an end), if they do.
std::optional<Point2> Crossing(Point2 a, Point2 b, Point2 c, Point2 d) {
    const double den = (b.x - a.x) * (d.y - c.y) - (b.y - a.y) * (d.x - c.x);
    if (std::abs(den) < 1e-9) return std::nullopt;
    const double t = ((c.x - a.x) * (d.y - c.y) - (c.y - a.y) * (d.x - c.x)) / den;
    const double u = ((c.x - a.x) * (b.y - a.y) - (c.y - a.y) * (b.x - a.x)) / den;
    if (t <= 0.05 || t >= 0.95 || u <= 0.05 || u >= 0.95) return std::nullopt;
    return Point2{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
}

class Readability : public ::testing::TestWithParam<Scheme> {
  protected:
    void TearDown() override { ColorScheme::SetDark(false); }
    const ThemePalette& Palette() const { return GetParam().dark ? Theme::Dark : Theme::Light; }
};

// Level 3 has two diagonals that cross without a point between them, and a roof point where
// two lines meet.
TEST_P(Readability, ScreenshotShowsTheFigureAndTellsAJunctionFromACrossing) {
    const ScopedGtkTheme gtk(GetParam().gtkTheme);
    TempDir dir;
    // The assets' play order puts it fourth, after the first three levels of the shipped order
    // (past the tutorial), which are played first so its card is open; the list has two cards
    // to a row.
    std::vector<int> orders = LevelOrders();
    const auto at = std::find(orders.begin(), orders.end(), 3);
    ASSERT_NE(at, orders.end()) << "Level0003 is not in the play order";
    orders.erase(at);
    orders.insert(orders.begin() + 3, 3);
    const int position = 4;
    const std::string assets = AssetsPlaying(dir.File("assets"), orders);
    const auto played = RunGame({"--headless", "--data-dir", dir.File("data"), "--assets", assets,
                                 "--seed", "1", "--autoplay", std::to_string(position - 1)});
    ASSERT_EQ(played.status, 0) << played.output;
    const std::string shot = dir.File("level3.png"), dumpFile = dir.File("level3.json");
    const std::string script = dir.File("open-level-3.json");
    // Levels played, the next start opens on the menu, and play leads to the game screen. That
    // many levels in, opening one from the list may first show an interstitial, which is closed
    // so that the shot is of the level.
    std::ofstream(script) << R"({"steps": [
        {"tap": "Game/Canvas/Screens/MenuWindow/PlayButton"}, {"wait": 1},
        {"tap": "Game/Canvas/Screens/GameWindow/TopPanel/LevelListButton"}, {"wait": 1},
        {"tap": "Game/Canvas/Screens/GameWindow/LevelList/Scroller/Content/[Level] )"
                          << (position - 1) / 2 << "/Cell" << (position - 1) % 2 << R"("},
        )" << TapStep(AdClosePath, true, 4).dump()
                          << R"(,
        {"wait": 3}]})";
    const auto run =
        RunGame({"--headless", "--data-dir", dir.File("data"), "--assets", assets, "--seed", "1",
                 "--script", script, "--screenshot", shot, "--dump", dumpFile});
    ASSERT_EQ(run.status, 0) << run.output;
    Picture picture(IMG_Load(shot.c_str()));
    ASSERT_TRUE(picture.ok()) << IMG_GetError();
    std::ifstream dumpIn(dumpFile);
    const json dump = json::parse(dumpIn);

    std::ifstream levelIn(engine::Resources::Root() + "/Levels/Level0003.json");
    const json level = json::parse(levelIn);
    std::map<std::string, Point2> dots;
    for (const json& p : level["points"]) {
        const std::string name = p["name"];
        const json* dot = FindNodeEndingWith(dump["scene"], "/Level0003/Dots/" + name);
        ASSERT_NE(dot, nullptr) << "no dot on point " << name;
        EXPECT_EQ(dot->at("activeInHierarchy"), true) << name;
        dots[name] = {(*dot)["position"][0].get<double>(), (*dot)["position"][1].get<double>()};
    }

    const double scale = level.contains("scale") ? level["scale"].get<double>() : 1.0;
    const Srgb background = picture.AtWorld(-500, dots["BL"].y);
    EXPECT_EQ(ContrastRatio(background, Of(Palette().background)), 1.0)
        << "the screen follows the desktop's scheme: " << background;

    std::optional<Point2> crossing;
    const auto& lines = level["lines"];
    for (size_t i = 0; i < lines.size() && !crossing; ++i)
        for (size_t j = i + 1; j < lines.size() && !crossing; ++j)
            crossing = Crossing(dots[lines[i]["pointA"]], dots[lines[i]["pointB"]],
                                dots[lines[j]["pointA"]], dots[lines[j]["pointB"]]);
    ASSERT_TRUE(crossing) << "the level no longer has a plain crossing";

    // Just above the centre: inside a dot of the roof point, but clear of both diagonals at
    // the crossing.
    const double above = 22 * scale;
    const Srgb roofDot = picture.AtWorld(dots["Roof"].x, dots["Roof"].y + above);
    const Srgb overCrossing = picture.AtWorld(crossing->x, crossing->y + above);
    const Srgb onCrossing = picture.AtWorld(crossing->x, crossing->y);
    const Srgb onLine = picture.AtWorld((dots["BL"].x + dots["BR"].x) / 2, dots["BL"].y);

    EXPECT_GE(ContrastRatio(onLine, background), GraphicsContrast)
        << onLine << " on " << background;
    EXPECT_GE(ContrastRatio(roofDot, background), GraphicsContrast) << roofDot;
    EXPECT_GE(ContrastRatio(onCrossing, background), GraphicsContrast) << onCrossing;
    EXPECT_EQ(ContrastRatio(overCrossing, background), 1.0)
        << "a crossing carries no dot: " << overCrossing;
}

// The four play roles drawn as the game draws them: the figure line, the stroke over it, a hint
// dot and the mistake marker (a disc of the error colour at 85 % over the background).
TEST_P(Readability, PlayRolesKeepContrastAndStayApartUnderColourBlindness) {
    ColorScheme::SetDark(GetParam().dark);
    const PlayColors colours = GameSettings::Instance().Colors();
    const ThemePalette& palette = Palette();
    constexpr int Width = 540, Height = 960;
    OffscreenCanvas canvas(Width, Height);
    ASSERT_TRUE(canvas.ok()) << canvas.error();
    engine::Engine engine;
    engine.camera.SetScreenSize(Width, Height);
    engine::Node& root = engine.SceneRoot().AddChild("Canvas");
    root.Stretch();
    auto line = [&](const char* name, engine::Color colour, float thickness, float y) {
        auto& polyline = root.AddChild(name).AddComponent<engine::Polyline>();
        polyline.color = colour;
        polyline.thickness = thickness;
        polyline.points = {{-400, y}, {400, y}};
    };
    auto disc = [&](const char* name, engine::Color colour, engine::Vec2 at) {
        engine::Node& node = root.AddChild(name);
        node.SetLocalPosition({at.x, at.y, 0});
        node.SetSize({110, 110});
        auto& image = node.AddComponent<engine::Image>();
        image.color = colour;
        image.cornerRadius = 55;
    };
    line("Figure", colours.figure, GameSettings::Instance().lineThickness, 300);
    line("FigureUnderStroke", colours.figure, GameSettings::Instance().lineThickness, 0);
    line("Stroke", colours.line, GameSettings::Instance().lineDrawThickness, 0);
    disc("Hint", colours.hint, {-200, -300});
    disc("Mistake", palette.error.WithAlpha(0.85f), {200, -300});
    engine.RunFrame(1.0f / 60);
    canvas.Draw(engine.drawList, palette.background);
    Picture picture(canvas.Capture());
    ASSERT_TRUE(picture.ok());
    auto at = [&](double x, double y) {
        return picture.AtPixel(static_cast<int>(Width / 2 + x / 2),
                               static_cast<int>(Height / 2 - y / 2));
    };

    const Srgb background = at(0, 700);
    const std::map<std::string, Srgb> roles{{"figure", at(0, 300)},
                                            {"stroke", at(0, 0)},
                                            {"hint", at(-200, -300)},
                                            {"mistake", at(200, -300)}};
    EXPECT_GE(ContrastRatio(roles.at("figure"), background), GraphicsContrast);
    EXPECT_GE(ContrastRatio(roles.at("stroke"), background), GraphicsContrast);
    EXPECT_GE(ContrastRatio(roles.at("stroke"), roles.at("figure")), GraphicsContrast);
    for (const Vision vision : Visions)
        for (auto a = roles.begin(); a != roles.end(); ++a)
            for (auto b = std::next(a); b != roles.end(); ++b)
                EXPECT_GE(DeltaE(a->second, b->second, vision), DistinctColours)
                    << VisionName(vision) << ": " << a->first << " " << a->second << " and "
                    << b->first << " " << b->second;
}

INSTANTIATE_TEST_SUITE_P(Schemes, Readability,
                         ::testing::Values(Scheme{"Light", false, "Adwaita"},
                                           Scheme{"Dark", true, "Adwaita:dark"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace unbroken::testing

// The figure editor on the real game, by the gestures a player makes: a line bent into an arc,
// flipped to its other side and straightened again; the view zoomed to fit, by the wheel and by
// two fingers, and panned, while the figure's own points stay where they are; an arc's bow kept
// when its end is moved.
#include <gtest/gtest.h>

#include <cmath>

#include "core/figure/FigureCode.h"
#include "engine/Node.h"
#include "menus/FigureEditorWindow.h"
#include "support/GameHarness.h"

namespace unbroken::testing {
namespace {

using engine::Vec2;
using Tool = FigureEditorWindow::Tool;

constexpr const char* Screens = "Game/Canvas/Screens/";

class FigureEditorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(game.BootToGame());
        ASSERT_TRUE(game.Tap(std::string(Screens) + "GameWindow/TopPanel/MenuButton"));
        ASSERT_TRUE(game.Tap(std::string(Screens) + "MenuWindow/Create/FiguresButton"));
        ASSERT_TRUE(game.Tap(std::string(Screens) + "FiguresWindow/NewButton"));
        game.Step(2);
        editor = game.Find(std::string(Screens) + "FigureEditorWindow")
                     ->GetComponent<FigureEditorWindow>();
        ASSERT_NE(editor, nullptr);
    }

    // The screen pixel of a point of the canvas (the view's frame, not the figure's).
    Vec2 Screen(Vec2 canvasPoint) {
        return game.engine().camera.WorldToScreenPoint(
            editor->canvas->TransformPoint({canvasPoint.x, canvasPoint.y, 0}));
    }
    Vec2 ScreenOfFigure(Vec2 figurePoint) { return Screen(editor->ToCanvas(figurePoint)); }
    void TapFigure(Vec2 figurePoint) {
        game.backend().Press(ScreenOfFigure(figurePoint));
        game.Step();
        game.backend().Release();
        game.Step();
    }
    void Drag(Vec2 from, Vec2 to) {  // in screen pixels
        game.backend().Press(from);
        game.Step();
        for (int i = 1; i <= 10; ++i) {
            game.backend().Move(
                {from.x + (to.x - from.x) * i / 10, from.y + (to.y - from.y) * i / 10});
            game.Step();
        }
        game.backend().Release();
        game.Step();
    }
    // A house's floor and walls, made by the editor's own edits.
    void DrawBox() {
        editor->AddPoint({-200, -200});
        editor->Connect(0, {200, -200}, false);
        editor->Connect(1, {200, 200}, false);
        editor->Connect(2, {-200, 200}, false);
        editor->Connect(3, {-200, -200}, false);
        ASSERT_EQ(editor->figure().lines.size(), 4u);
    }
    static Vec2 At(figures::Vec p) { return {static_cast<float>(p.x), static_cast<float>(p.y)}; }

    GameHarness game;
    FigureEditorWindow* editor = nullptr;
};

// A tap places a point on the 50-unit grid, or with the grid off on the code's 5-unit steps; a
// tap of the delete tool takes the point again.
TEST_F(FigureEditorTest, TapsPlacePointsOnTheGridOrFreelyAndTheDeleteToolTakesThem) {
    struct Case {
        bool snap;
        Vec2 tap, placed;
    };
    const Case cases[] = {{true, {123, 77}, {100, 100}},
                          {true, {-276, -324}, {-300, -300}},
                          {false, {123, 77}, {125, 75}},
                          {false, {-276, -324}, {-275, -325}}};
    for (const Case& c : cases) {
        editor->OnWindowShow(true);
        if (editor->snap != c.snap) editor->ToggleSnap();
        editor->SetTool(Tool::Draw);
        TapFigure(c.tap);
        ASSERT_EQ(editor->figure().points.size(), 1u) << c.tap.x;
        EXPECT_EQ(At(editor->figure().points[0]).x, c.placed.x) << c.tap.x;
        EXPECT_EQ(At(editor->figure().points[0]).y, c.placed.y) << c.tap.x;
        editor->SetTool(Tool::Delete);
        TapFigure(c.tap);
        EXPECT_TRUE(editor->figure().points.empty()) << c.tap.x;
    }
}

// Where a tap takes an arc: the middle of its bulge, a quarter of its chord from the chord.
TEST_F(FigureEditorTest, BendTurnsALineIntoAnArcFlipsItAndStraightensIt) {
    DrawBox();
    editor->SetTool(Tool::Bend);
    const auto floor = [&] { return editor->figure().lines[0]; };  // (-200,-200) -> (200,-200)
    struct Step {
        Vec2 tap;
        bool arc, flip;
    };
    // The floor runs to the right: its arc bulges up (to its left) first, then down.
    const Step steps[] = {
        {{0, -200}, true, false}, {{0, -100}, true, true}, {{0, -300}, false, false}};
    for (const Step& step : steps) {
        TapFigure(step.tap);
        EXPECT_EQ(floor().arc, step.arc) << step.tap.y;
        EXPECT_EQ(floor().flip, step.flip) << step.tap.y;
    }
    // Each bend is an edit of its own.
    editor->Undo();
    EXPECT_TRUE(floor().arc);
    EXPECT_TRUE(floor().flip);
    // The side travels in the share code: the figure read back bulges the same way.
    const figures::DecodedFigure read =
        figures::DecodeFigure(figures::EncodeFigure(editor->figure()));
    ASSERT_EQ(read.figure.lines.size(), 4u);
    bool flipped = false;
    for (const auto& l : read.figure.lines) flipped = flipped || (l.arc && l.flip);
    EXPECT_TRUE(flipped);
    // A tap off every line bends nothing.
    const figures::Figure before = editor->figure();
    TapFigure({0, 0});
    EXPECT_EQ(editor->figure().lines.size(), before.lines.size());
    EXPECT_EQ(editor->figure().points.size(), before.points.size());
}

TEST_F(FigureEditorTest, FitZoomsTheViewOntoTheFigureAndLeavesItsPoints) {
    editor->AddPoint({-100, -50});
    editor->Connect(0, {100, 50}, false);
    const figures::Figure before = editor->figure();
    ASSERT_TRUE(game.Tap(std::string(Screens) + "FigureEditorWindow/Edits/FitButton"));
    EXPECT_GT(editor->viewScale(), 2);
    EXPECT_LE(editor->viewScale(), FigureEditorWindow::MaxZoom);
    ASSERT_EQ(editor->figure().points.size(), before.points.size());
    for (size_t i = 0; i < before.points.size(); ++i) {
        EXPECT_EQ(editor->figure().points[i].x, before.points[i].x);
        EXPECT_EQ(editor->figure().points[i].y, before.points[i].y);
    }
    // The marks are drawn where the view puts the points, inside the canvas.
    engine::Node* mark = game.Find(std::string(Screens) + "FigureEditorWindow/Canvas/Marks/Point1");
    ASSERT_NE(mark, nullptr);
    const Vec2 expected = editor->ToCanvas({100, 50});
    EXPECT_NEAR(mark->rect().anchoredPosition.x, expected.x, 0.01);
    EXPECT_NEAR(mark->rect().anchoredPosition.y, expected.y, 0.01);
    EXPECT_LT(std::abs(expected.x), FigureEditorWindow::AreaHalf);
    EXPECT_GT(std::abs(expected.x), 300);
    // A tap in the zoomed view places the point where the view shows it, on the grid.
    TapFigure({50, -50});
    ASSERT_EQ(editor->figure().points.size(), 3u);
    EXPECT_EQ(At(editor->figure().points[2]).x, 50);
    EXPECT_EQ(At(editor->figure().points[2]).y, -50);
    // Fitted already, the button shows the whole area again.
    ASSERT_TRUE(game.Tap(std::string(Screens) + "FigureEditorWindow/Edits/FitButton"));
    EXPECT_FLOAT_EQ(editor->viewScale(), 1);
    EXPECT_FLOAT_EQ(editor->viewCentre().x, 0);
}

TEST_F(FigureEditorTest, TheWheelZoomsAboutThePointerWithinItsLimits) {
    const Vec2 held{200, 150};  // a figure point under the pointer
    game.backend().Move(ScreenOfFigure(held));
    game.Step();
    game.engine().input.AddScroll(2);
    game.Step();
    EXPECT_NEAR(editor->viewScale(), FigureEditorWindow::WheelZoom * FigureEditorWindow::WheelZoom,
                1e-4);
    const Vec2 still = editor->ToCanvas(held), pointer = editor->ToFigure(still);
    EXPECT_NEAR(pointer.x, held.x, 0.5);
    EXPECT_NEAR(pointer.y, held.y, 0.5);
    game.engine().input.AddScroll(40);
    game.Step();
    EXPECT_FLOAT_EQ(editor->viewScale(), FigureEditorWindow::MaxZoom);
    game.engine().input.AddScroll(-80);
    game.Step();
    EXPECT_FLOAT_EQ(editor->viewScale(), 1);
    EXPECT_FLOAT_EQ(editor->viewCentre().x, 0);
    EXPECT_FLOAT_EQ(editor->viewCentre().y, 0);
    EXPECT_TRUE(editor->figure().points.empty());
}

TEST_F(FigureEditorTest, ADragFromAnEmptySpotPansAZoomedViewAndEditsNothing) {
    DrawBox();
    const Vec2 centre = Screen({0, 0});
    // The whole area shown: there is nowhere to pan to.
    Drag(centre, {centre.x + 200, centre.y});
    EXPECT_FLOAT_EQ(editor->viewCentre().x, 0);
    game.backend().Move(centre);
    game.engine().input.AddScroll(4);
    game.Step();
    ASSERT_GT(editor->viewScale(), 2);
    const Vec2 was = editor->viewCentre();
    // Dragged to the right, the view shows what lies further left.
    Drag(centre, {centre.x + 150, centre.y});
    EXPECT_LT(editor->viewCentre().x, was.x - 20);
    EXPECT_NEAR(editor->viewCentre().y, was.y, 1);
    EXPECT_EQ(editor->figure().points.size(), 4u);
    EXPECT_EQ(editor->figure().lines.size(), 4u);
}

TEST_F(FigureEditorTest, TwoFingersApartZoomInAndDrawNothing) {
    DrawBox();
    const Vec2 a = Screen({-60, 0}), b = Screen({60, 0});
    game.backend().Press(a);
    game.engine().input.SetFinger(1, b, true);
    game.Step();
    for (int i = 1; i <= 10; ++i) {
        game.backend().Move({a.x - 12.0f * i, a.y});
        game.engine().input.SetFinger(1, {b.x + 12.0f * i, b.y}, true);
        game.Step();
    }
    game.engine().input.SetFinger(1, {b.x + 120, b.y}, false);
    game.backend().Release();
    game.Step(2);
    // The fingers moved from 120 to 360 canvas units apart at the reference size.
    EXPECT_NEAR(editor->viewScale(), 3, 0.3);
    EXPECT_EQ(editor->figure().points.size(), 4u);
    EXPECT_EQ(editor->figure().lines.size(), 4u);
}

TEST_F(FigureEditorTest, MovingAnArcsEndKeepsItsBow) {
    editor->AddPoint({-200, 0});
    editor->Connect(0, {200, 0}, true);
    const double bow = editor->figure().lines[0].radius / 400;
    editor->SetTool(Tool::Move);
    // Far past the other end and back beside it: the arc stays an arc of the same bow.
    Drag(ScreenOfFigure({200, 0}), ScreenOfFigure({-150, 0}));
    Drag(ScreenOfFigure({-150, 0}), ScreenOfFigure({400, 0}));
    const figures::FigureLine& arc = editor->figure().lines[0];
    ASSERT_TRUE(arc.arc);
    EXPECT_NEAR(arc.radius / 600, bow, 1e-6);
    editor->Undo();
    EXPECT_NEAR(editor->figure().lines[0].radius / 50, bow, 1e-6);
}

// A figure the rules refuse is told by the rule it breaks, so its author knows what to change.
TEST_F(FigureEditorTest, TheVerdictNamesTheRuleAFigureBreaks) {
    struct Case {
        const char* name;
        std::vector<std::pair<Vec2, Vec2>> lines;
        const char* told;
    };
    const Case cases[] = {
        {"outside", {{{-450, 0}, {450, 0}}}, "A line reaches outside the play area."},
        {"narrow",
         {{{0, 0}, {300, 0}}, {{0, 0}, {300, 100}}},
         "Two lines meet at too narrow an angle."},
        {"crossing",
         {{{-200, -200}, {200, 200}}, {{200, 200}, {200, -200}}, {{200, -200}, {-200, 200}}},
         "Two lines cross or touch away from a point."},
        {"two pieces",
         {{{-400, 0}, {-200, 0}},
          {{-200, 0}, {-300, 150}},
          {{-300, 150}, {-400, 0}},
          {{200, 0}, {400, 0}},
          {{400, 0}, {300, 150}},
          {{300, 150}, {200, 0}}},
         "The figure is not in one piece."},
    };
    engine::Node* search = game.Find(std::string(Screens) + "FigureEditorWindow/Search");
    ASSERT_NE(search, nullptr);
    for (const Case& c : cases) {
        editor->OnWindowShow(true);  // a new, empty figure
        for (const auto& [from, to] : c.lines) {
            editor->AddPoint(from);
            int a = -1;
            for (size_t i = 0; i < editor->figure().points.size(); ++i)
                if (At(editor->figure().points[i]).x == from.x &&
                    At(editor->figure().points[i]).y == from.y)
                    a = static_cast<int>(i);
            ASSERT_GE(a, 0) << c.name;
            editor->Connect(a, to, false);
        }
        game.StepSeconds(1);
        EXPECT_EQ(editor->verdict(), FigureEditorWindow::Verdict::NoStroke) << c.name;
        EXPECT_EQ(search->GetComponent<engine::Text>()->text, c.told) << c.name;
    }
}

// The search runs a slice a frame: a figure it cannot settle at once leaves the verdict "not
// sure yet" after a frame, and is settled frames later.
TEST_F(FigureEditorTest, AHardFigureIsJudgedOverManyFramesNotInOne) {
    // A triangle cut into 25 small ones: 45 lines, every point even, more stroke orders than
    // the search walks.
    constexpr int Cuts = 5;
    const float side = 600, step = side / Cuts, rise = step * std::sqrt(3.0f) / 2;
    auto corner = [&](int row, int col) {
        return Vec2{-side / 2 + col * step + row * step / 2, -260 + row * rise};
    };
    editor->ToggleSnap();
    editor->AddPoint(corner(0, 0));
    auto pointAt = [&](Vec2 p) {
        for (size_t i = 0; i < editor->figure().points.size(); ++i)
            if (std::hypot(editor->figure().points[i].x - p.x, editor->figure().points[i].y - p.y) <
                10)
                return static_cast<int>(i);
        return -1;
    };
    for (int row = 0; row <= Cuts; ++row)
        for (int col = 0; col + row <= Cuts; ++col) {
            const Vec2 from = corner(row, col);
            std::vector<Vec2> ends;
            if (col + row < Cuts) ends.push_back(corner(row, col + 1));
            if (row < Cuts && col + row < Cuts) ends.push_back(corner(row + 1, col));
            if (row < Cuts && col > 0) ends.push_back(corner(row + 1, col - 1));
            for (const Vec2& to : ends) {
                const int a = pointAt(from);
                ASSERT_GE(a, 0);
                editor->Connect(a, to, false);
            }
        }
    ASSERT_EQ(editor->figure().lines.size(), 45u);
    EXPECT_EQ(editor->verdict(), FigureEditorWindow::Verdict::Searching);
    game.Step();
    EXPECT_EQ(editor->verdict(), FigureEditorWindow::Verdict::Searching);
    EXPECT_EQ(game.Find(std::string(Screens) + "FigureEditorWindow/Search")
                  ->GetComponent<engine::Text>()
                  ->text,
              "Not sure yet…");
    EXPECT_TRUE(game.backend().StepUntil(
        [&] { return editor->verdict() != FigureEditorWindow::Verdict::Searching; }, 600));
}

}  // namespace
}  // namespace unbroken::testing

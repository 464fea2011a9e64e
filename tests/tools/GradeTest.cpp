// The search and the grader on small figures whose answers are known by hand, and the order the
// grader gives the hand-made levels.
#include <gtest/gtest.h>

#include "core/figure/Grade.h"
#include "core/figure/Loaded.h"
#include "core/figure/Trace.h"
#include "engine/Resources.h"
#include "support/LevelFixture.h"

namespace unbroken::figures {
namespace {

// EXPECT_TRUE records a failed load with the loader's message but does not stop the test, so null
// still comes back. Callers dereference the result at once, which means a figure passed here has
// to be one LoadJson accepts.
std::unique_ptr<Loaded> Build(const nlohmann::json& figure) {
    std::string error;
    auto loaded = LoadJson(figure, "Fixture.json", error, false);
    EXPECT_TRUE(loaded) << error;
    return loaded;
}

// Turns a point's name into its index in anchors(), the number that Begin, Degree and an edge's
// `to` work with. The first match wins, and an unknown name gives -1.
int AnchorNamed(const Trace& trace, const std::string& name) {
    for (size_t i = 0; i < trace.anchors().size(); ++i)
        if (trace.anchors()[i]->anchorPoint->name == name) return static_cast<int>(i);
    return -1;
}

// Looks from the stroke's current point, so Begin must have run first. Lines already drawn are
// skipped, and -1 means no unused line leads there. The crossing rule plays no part here; Walk
// decides that.
int EdgeTo(const Trace& trace, int to) {
    for (int e : trace.edgesAt(trace.current()))
        if (!trace.used(e) && trace.edge(e).to == to) return e;
    return -1;
}

const nlohmann::json Triangle = unbroken::testing::Figure(
    {{"A", -200, -150}, {"B", 200, -150}, {"C", 0, 200}}, {"A-B", "B-C", "C-A"});
// Two triangles joined by a line: whoever starts on a triangle and takes the bridge first is lost.
const nlohmann::json Dumbbell =
    unbroken::testing::Figure({{"A", -400, 150},
                               {"B", -400, -150},
                               {"C", -150, 0},
                               {"D", 150, 0},
                               {"E", 400, 150},
                               {"F", 400, -150}},
                              {"A-B", "B-C", "C-A", "C-D", "D-E", "E-F", "F-D"});
// Two triangles meeting at C, one east and one west: straight through C is a crossing.
const nlohmann::json Hourglass = unbroken::testing::Figure(
    {{"A", 300, 250}, {"B", 300, -250}, {"C", 0, 0}, {"D", -300, -250}, {"E", -300, 250}},
    {"A-B", "B-C", "C-A", "C-D", "D-E", "E-C"});

TEST(Trace, FindsTheLinesOfTheFigure) {
    auto loaded = Build(Dumbbell);
    Trace trace(loaded->level());
    EXPECT_EQ(trace.anchors().size(), 6u);
    EXPECT_EQ(trace.lineCount(), 7);
    EXPECT_EQ(trace.Degree(AnchorNamed(trace, "C")), 3);
    EXPECT_EQ(trace.Degree(AnchorNamed(trace, "A")), 2);
}

TEST(Trace, GoingStraightThroughAJunctionIsRefusedTheSecondTime) {
    auto loaded = Build(Hourglass);
    Trace trace(loaded->level());
    // A, C, D, E, C, B, A crosses itself at C; the game's rule stops it on the way.
    trace.Begin(AnchorNamed(trace, "A"));
    bool all = true;
    for (const char* next : {"C", "D", "E", "C", "B", "A"}) {
        const int e = EdgeTo(trace, AnchorNamed(trace, next));
        // Either a missing line or a refusal by Walk ends the stroke, so the test does not fix the
        // step at which the rule strikes. A to C to D and E to C to B both run straight through C.
        if (e < 0 || !trace.Walk(e)) {
            all = false;
            break;
        }
    }
    EXPECT_FALSE(all);
    EXPECT_FALSE(trace.done());
    // The search finds a way that turns at C instead.
    const auto path = trace.Solve(10000);
    // Six lines make seven points, the start being counted again at the end. A, C, E, D, C, B, A
    // is one such way: it turns at C both times, so the two passes touch without crossing.
    ASSERT_TRUE(path.has_value());
    EXPECT_EQ(path->size(), 7u);
}

TEST(Trace, UndoRestoresTheStroke) {
    auto loaded = Build(Triangle);
    Trace trace(loaded->level());
    trace.Begin(0);
    // Held as a copy, so the Walk and Undo below cannot change it. The last check compares the
    // order of the moves as well as their content.
    const auto before = trace.LegalMoves();
    ASSERT_EQ(before.size(), 2u);
    ASSERT_TRUE(trace.Walk(before[0]));
    trace.Undo();
    EXPECT_EQ(trace.current(), 0);
    EXPECT_EQ(trace.LegalMoves(), before);
}

TEST(Trace, AFigureWithFourOddPointsHasNoStroke) {
    auto loaded = Build(
        unbroken::testing::Figure({{"A", -300, 0}, {"B", 300, 0}, {"C", 0, 300}, {"D", 0, -300}},
                                  {"A-B", "B-C", "C-A", "A-D", "D-B"}));
    EXPECT_TRUE(Trace(loaded->level()).Solve(10000).has_value());  // A and B odd: two
    auto star = Build(unbroken::testing::Figure(
        {{"M", 0, 0}, {"A", -300, 0}, {"B", 300, 0}, {"C", 0, 300}, {"D", 0, -300}},
        {"M-A", "M-B", "M-C", "M-D"}));
    EXPECT_FALSE(Trace(star->level()).Solve(10000).has_value());
}

struct Expected {
    const char* name;
    const nlohmann::json* figure;
    bool forced;
    int junctions;
    bool traps;
    bool everyoneFinishes;
    // Moves after which no stroke finishes: the traps, and the turns that later force a crossing.
    bool wrongChoices;
};

class GradeTest : public ::testing::TestWithParam<Expected> {};

TEST_P(GradeTest, MeasuresTheFigure) {
    const Expected& e = GetParam();
    auto loaded = Build(*e.figure);
    Trace trace(loaded->level());
    const auto path = trace.Solve(10000);
    ASSERT_TRUE(path.has_value());
    const Grade g = Measure(*loaded, *path);
    EXPECT_EQ(g.forcedStart, e.forced);
    EXPECT_EQ(g.junctions, e.junctions);
    EXPECT_EQ(g.traps > 0, e.traps);
    EXPECT_EQ(g.finishShare == 1.0, e.everyoneFinishes) << g.finishShare;
    EXPECT_EQ(g.wrongChoices > 0, e.wrongChoices);
    EXPECT_GE(g.wrongChoices, g.traps);
    EXPECT_GE(g.grade, 1);
    EXPECT_LE(g.grade, 10);
}

INSTANTIATE_TEST_SUITE_P(
    Figures, GradeTest,
    ::testing::Values(Expected{"Triangle", &Triangle, false, 0, false, true, false},
                      Expected{"Dumbbell", &Dumbbell, true, 0, true, false, true},
                      // Turning into the second triangle at C and coming back later
                      // leaves only the line straight across the first pass.
                      Expected{"Hourglass", &Hourglass, false, 1, false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A triangle with a tail at C: the tail is a dead end while the triangle is left.
const nlohmann::json Tadpole =
    unbroken::testing::Figure({{"A", -300, 200}, {"B", -300, -200}, {"C", 0, 0}, {"D", 350, 0}},
                              {"A-B", "B-C", "C-A", "C-D"});

// Greedy players look one line ahead and keep a habit: going on straight, or taking the line
// nearest the one they came in by. Everyone finishes a loop; those who look ahead never walk
// into the tadpole's tail while the triangle is left, so more of them finish than of the random
// players; at the hourglass' middle going straight on crosses the stroke later and turning
// sharply closes the first triangle too early, so not all of them finish.
TEST(Grade, GreedyPlayersPlanOneLineAhead) {
    struct Case {
        const char* name;
        const nlohmann::json* figure;
        double least, most;  // the greedy share
        bool betterThanRandom;
    };
    for (const Case& c :
         {Case{"Triangle", &Triangle, 1, 1, false}, Case{"Tadpole", &Tadpole, 0.3, 0.8, true},
          Case{"Hourglass", &Hourglass, 0.2, 0.9, false}}) {
        SCOPED_TRACE(c.name);
        auto loaded = Build(*c.figure);
        const Grade g = Measure(*loaded, *Trace(loaded->level()).Solve(10000));
        EXPECT_EQ(g.greedyPlayers, GreedyTrials);
        EXPECT_GE(g.greedyShare, c.least);
        EXPECT_LE(g.greedyShare, c.most);
        if (c.betterThanRandom) {
            EXPECT_GT(g.greedyShare, g.finishShare) << g.finishShare;
        }
    }
}

// The grade weighs the greedy players as it does the random ones: fewer of them finishing is a
// higher score, all else the same.
TEST(Grade, FewerGreedyPlayersFinishingMeansAHigherScore) {
    Grade many, few;
    many.players = few.players = PlayerTrials;
    many.greedyPlayers = few.greedyPlayers = GreedyTrials;
    many.finishShare = few.finishShare = 0.2;
    many.greedyShare = 0.8;
    few.greedyShare = 0.05;
    Score(many);
    Score(few);
    EXPECT_GT(few.score, many.score + 1);
    EXPECT_GT(few.grade, many.grade);
}

TEST(Grade, MoreLuckNeededMeansAHigherGrade) {
    auto triangle = Build(Triangle), dumbbell = Build(Dumbbell);
    const Grade easy = Measure(*triangle, *Trace(triangle->level()).Solve(1000));
    const Grade hard = Measure(*dumbbell, *Trace(dumbbell->level()).Solve(1000));
    EXPECT_EQ(easy.grade, 1);
    // The score must rise strictly, while the grades are allowed to tie.
    EXPECT_GT(hard.score, easy.score);
    EXPECT_GE(hard.grade, easy.grade);
}

TEST(Grade, HandMadeLevelsComeInAPersonsOrder) {
    // Triangle and Roof are the simplest; House and Kite, with their traps, the hardest.
    auto grade = [](const std::string& number) {
        std::string error;
        auto loaded =
            LoadLevelFile(engine::Resources::Root() + "/Levels/Level" + number + ".json", error);
        EXPECT_TRUE(loaded) << error;
        // Hands back the score, not the grade. After a failed load, 0.0 lets the test run on with
        // the failure already recorded.
        return loaded ? Measure(*loaded).score : 0.0;
    };
    const double triangle = grade("0002"), roof = grade("0001"), envelope = grade("0004"),
                 house = grade("0003"), kite = grade("0007");
    // Envelope is the pivot of the four checks: nothing is asked about Triangle against Roof, or
    // House against Kite.
    EXPECT_LT(triangle, envelope);
    EXPECT_LT(roof, envelope);
    EXPECT_LT(envelope, house);
    EXPECT_LT(envelope, kite);
}

}  // namespace
}  // namespace unbroken::figures

// Building the control-point graph: visit counts, naming order, linking along lines, the tidying
// pass next to junctions and fake lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "support/LevelFixture.h"

namespace unbroken::testing {
namespace {

using GraphTest = LevelFixture;

// Small figures of named points and lines are loaded through the fixture, and the graph built from
// them is read back by figure point or by creation name. The length of a line decides how many
// inner points it gets, the links follow the line from end to end, and visit counts are set from
// the neighbours before points beside junctions are tidied away. Each point keeps its own
// neighbour list, so a link counts here only when both ends list each other.
bool Linked(ControlPoint* a, ControlPoint* b) {
    auto has = [](ControlPoint* p, ControlPoint* q) {
        return std::find(p->nearControlPoints.begin(), p->nearControlPoints.end(), q) !=
               p->nearControlPoints.end();
    };
    return has(a, b) && has(b, a);
}

struct JunctionCase {
    const char* what;
    int lines;
    int neighbours;
    int maxCount;
};

// Half of 3 neighbours is 1.5, which becomes 2 visits; 4 also give 2, while 1 and 2 give a single
// visit.
TEST_F(GraphTest, VisitCountIsHalfTheNeighboursRoundedUp) {
    const FigurePoint ends[] = {{"N", 0, 200}, {"E", 200, 0}, {"S", 0, -200}, {"W", -200, 0}};
    for (JunctionCase c : {JunctionCase{"free end", 1, 1, 1},
                           {"pass-through", 2, 2, 1},
                           {"three lines", 3, 3, 2},
                           {"four lines", 4, 4, 2}}) {
        SCOPED_TRACE(c.what);
        std::vector<FigurePoint> points{{"O", 0, 0}};
        std::vector<std::string> lines;
        // Takes the first ends in the table, so N is joined to O in each case and can be checked
        // below.
        for (int i = 0; i < c.lines; ++i) {
            points.push_back(ends[i]);
            lines.push_back("O-" + ends[i].name);
        }
        Load(Figure(points, lines));
        ControlPoint* centre = Anchor("O");
        ASSERT_NE(centre, nullptr);
        // Lines of length 200 have inner points, so these neighbours are the nearest points along
        // the lines and not the far ends.
        EXPECT_EQ(static_cast<int>(centre->nearControlPoints.size()), c.neighbours);
        EXPECT_EQ(centre->maxCount, c.maxCount);
        // The remaining visits start at the maximum and are used up as the stroke passes.
        EXPECT_EQ(centre->count, c.maxCount);
        EXPECT_EQ(Anchor("N")->maxCount, 1);
        level->node().Destroy();
        // The destroyed level leaves at the end of the frame, before the next case loads its own.
        backend.Step();
    }
}

TEST_F(GraphTest, NamesFollowCreationOrderBEndThenAEndThenInnerPoints) {
    Load(Figure({{"A", 0, 0}, {"B", 100, 0}, {"C", 100, 100}}, {"A-B", "B-C"}));
    // Three figure points and one inner point for each line of length 100; B belongs to both lines
    // but gets one control point.
    ASSERT_EQ(level->controlPoints().size(), 5u);
    EXPECT_EQ(Named("CP0")->anchorPoint->name, "B");
    EXPECT_EQ(Named("CP1")->anchorPoint->name, "A");
    EXPECT_EQ(Named("CP2")->gameLine->node().name, "A-B");
    // B already has its point from the first line, so B-C adds only C and then its inner point.
    EXPECT_EQ(Named("CP3")->anchorPoint->name, "C");
    EXPECT_EQ(Named("CP4")->gameLine->node().name, "B-C");
    EXPECT_NEAR(Named("CP2")->node().position().x, 50, 1e-4);
    EXPECT_NEAR(Named("CP4")->node().position().y, 50, 1e-4);
    // A line of length 100 has three markers: the inner one links to both ends.
    EXPECT_TRUE(Linked(Named("CP2"), Anchor("A")));
    EXPECT_TRUE(Linked(Named("CP2"), Anchor("B")));
    EXPECT_FALSE(Linked(Anchor("A"), Anchor("B")));
    for (ControlPoint* p : level->controlPoints()) EXPECT_EQ(p->maxCount, 1) << p->node().name;
    EXPECT_EQ(level->recognizeContainer->childCount(), 5u);
}

TEST_F(GraphTest, ShortLineLinksItsEndsDirectly) {
    Load(Figure({{"A", 0, 0}, {"B", 50, 0}}, {"A-B"}));
    // 50 / 20 / 2 = 1.25 rounds to one segment, which leaves no inner point between the ends.
    ASSERT_EQ(level->controlPoints().size(), 2u);
    EXPECT_TRUE(Linked(Anchor("A"), Anchor("B")));
}

TEST_F(GraphTest, LongLineIsAChainFromEndToEnd) {
    Load(Figure({{"A", 0, 0}, {"B", 200, 0}}, {"A-B"}));
    // 200 / 20 / 2 = 5 segments: four inner points, each linked to the next.
    ASSERT_EQ(level->controlPoints().size(), 6u);
    // B and A took CP0 and CP1, so the inner points are CP2 to CP5, counted from the A end.
    std::vector<ControlPoint*> chain{Anchor("A")};
    for (const char* name : {"CP2", "CP3", "CP4", "CP5"}) chain.push_back(Named(name));
    chain.push_back(Anchor("B"));
    for (size_t i = 1; i < chain.size(); ++i) EXPECT_TRUE(Linked(chain[i - 1], chain[i])) << i;
    // An end has one neighbour and an inner point two, so a link that skips a point would show up
    // here.
    for (ControlPoint* p : chain) EXPECT_EQ(p->nearControlPoints.size(), p->anchorPoint ? 1u : 2u);
    // Half the marker spacing: 200 / 5 / 2.
    EXPECT_FLOAT_EQ(Named("CP3")->radius, 20);
}

TEST_F(GraphTest, StraightRunNextToJunctionLosesItsFirstPoint) {
    Load(
        Figure({{"O", 0, 0}, {"N", 0, 200}, {"E", 200, 0}, {"W", -200, 0}}, {"O-N", "O-E", "O-W"}));
    ControlPoint* centre = Anchor("O");
    // The point 40 from the junction lies on a straight run (180 degrees) and goes; the
    // junction is linked to the next one, 80 away.
    ASSERT_EQ(centre->nearControlPoints.size(), 3u);
    for (ControlPoint* near : centre->nearControlPoints) {
        EXPECT_NEAR(engine::Vec3::Distance(near->node().position(), centre->node().position()), 80,
                    1e-3);
        EXPECT_TRUE(std::find(near->nearControlPoints.begin(), near->nearControlPoints.end(),
                              centre) != near->nearControlPoints.end());
    }
    // Each arm has five segments and so four inner points; one is removed from each, leaving 4
    // anchors + 9 inner points = 13.
    EXPECT_EQ(level->controlPoints().size(), 4u + 3u * 3u);
    // Visit counts are not recomputed by the removal.
    EXPECT_EQ(centre->maxCount, 2);
    // The nodes of removed points are gone only after a frame, so the container matches the graph
    // from here on.
    backend.Step();
    EXPECT_EQ(level->recognizeContainer->childCount(), level->controlPoints().size());
}

TEST_F(GraphTest, TightArcNextToJunctionKeepsItsPoints) {
    // A half circle of radius 60 has markers about 36 degrees apart, so the angle at the first
    // inner point is about 144 degrees: below 150, it stays.
    nlohmann::json j =
        Figure({{"A", -60, 0}, {"B", 60, 0}, {"C", -60, -200}, {"D", -260, 0}}, {"A-C", "A-D"});
    j["lines"].push_back({{"name", "arc"},
                          {"pointA", "A"},
                          {"pointB", "B"},
                          {"gameLineType", "CirclePart"},
                          {"radius", 60}});
    Load(j);
    ControlPoint* junction = Anchor("A");
    // The arc and the two straight lines make A a junction. Without that no tidying would take
    // place beside it and the test would show nothing.
    ASSERT_EQ(junction->maxCount, 2);
    int arcNeighbours = 0;
    for (ControlPoint* near : junction->nearControlPoints)
        if (near->gameLine && near->gameLine->node().name == "arc") {
            ++arcNeighbours;
            // The first inner point is about 37 from the junction and the second about 71, so a
            // limit of 50 tells whether the first was kept.
            EXPECT_LT(engine::Vec3::Distance(near->node().position(), junction->node().position()),
                      50);
        }
    EXPECT_EQ(arcNeighbours, 1);
    // The arc was added last to the file's lines, and the level keeps that order.
    GameLine* arc = level->gameLines().back();
    // The markers at both ends belong to A and B, so only those between them are counted: five
    // segments have six markers and four inner points.
    const int inner = static_cast<int>(arc->points.size()) - 2;
    int onArc = 0;
    for (ControlPoint* p : level->controlPoints()) onArc += p->gameLine == arc;
    EXPECT_EQ(onArc, inner);
}

TEST_F(GraphTest, PointBetweenTwoJunctionsStaysHalfwayAlongItsLine) {
    // An arc of length about 90 between two junctions has one inner point, 45 from each: it is
    // close to junctions on both sides, so it is kept and placed halfway along the arc.
    nlohmann::json j = Figure({{"P", -40, 0},
                               {"Q", 40, 0},
                               {"S", -40, -200},
                               {"T", -240, 0},
                               {"U", 40, -200},
                               {"V", 240, 0}},
                              {"P-S", "P-T", "Q-U", "Q-V"});
    j["lines"].push_back({{"name", "arc"},
                          {"pointA", "P"},
                          {"pointB", "Q"},
                          {"gameLineType", "CirclePart"},
                          {"radius", 60},
                          {"partCount", 20}});
    Load(j);
    GameLine* arc = level->gameLines().back();
    // The arc is about 88 long, and 88 / 20 / 2 = 2.2 rounds to two segments.
    ASSERT_EQ(arc->points.size(), 3u);
    ASSERT_EQ(Anchor("P")->maxCount, 2);
    ASSERT_EQ(Anchor("Q")->maxCount, 2);
    ControlPoint* middle = nullptr;
    for (ControlPoint* p : level->controlPoints())
        if (p->gameLine == arc) middle = p;
    ASSERT_NE(middle, nullptr);
    const engine::Vec3 halfway = arc->GetPointPositionByLength(arc->lineLength / 2);
    EXPECT_NEAR(engine::Vec3::Distance(middle->node().position(), halfway), 0, 0.5f);
    EXPECT_TRUE(Linked(middle, Anchor("P")));
    EXPECT_TRUE(Linked(middle, Anchor("Q")));
}

TEST_F(GraphTest, FakeLineHasNoPointsAndIsHidden) {
    nlohmann::json j = Figure({{"A", 0, 0}, {"B", 100, 0}, {"C", 0, 100}}, {"A-B"});
    j["lines"].push_back({{"name", "ghost"}, {"pointA", "A"}, {"pointB", "C"}, {"fake", true}});
    Load(j);
    ASSERT_EQ(level->fakeGameLines().size(), 1u);
    EXPECT_EQ(level->gameLines().size(), 1u);
    EXPECT_FALSE(level->fakeGameLines()[0]->node().activeSelf());
    // C is reached only by the fake line, so it gets no control point.
    EXPECT_EQ(Anchor("C"), nullptr);
    // A, B and the one inner point between them.
    EXPECT_EQ(level->controlPoints().size(), 3u);
}

TEST_F(GraphTest, LookupsByFigurePointAndClosestPoint) {
    Load(Figure({{"A", 0, 0}, {"B", 100, 0}}, {"A-B"}));
    engine::Node* b = level->node().Find("Source/B");
    EXPECT_EQ(level->GetControlPointByTransform(b), Anchor("B"));
    EXPECT_EQ(level->GetControlPointByTransform(nullptr), nullptr);
    ControlPoint* inner = Named("CP2");
    // Equally far: ties go to the second argument.
    EXPECT_EQ(BaseLevel::GetClosestPoint(Anchor("A"), Anchor("B"), inner), Anchor("B"));
    // The two points need not be neighbours: here an inner point lies between them, yet the line
    // is found from its ends.
    EXPECT_EQ(level->GetLineByControlPoints(Anchor("A"), Anchor("B")), level->gameLines()[0]);
}

}  // namespace
}  // namespace unbroken::testing

// Rectangle layout inside parents, transforms and camera conversions.
#include <gtest/gtest.h>

#include <optional>

#include "engine/Engine.h"

using namespace engine;

// Checks where rectangles and points land as they pass through anchors, parents and the camera.
// Most checks send a point to world or screen space and back, or compare with a position worked
// out by hand. The last group changes a node chain whose transforms were already asked for, and
// compares it with a second chain that was not asked before the change.
struct LayoutCase {
    const char* name;
    // Rows give the lower anchor, upper anchor, pivot, offset from the anchors, and the size added
    // to the span between the anchors.
    RectLayout layout;
    // The origin is the parent's centre, so the 400 by 200 parent runs from (-200, -100) to (200,
    // 100).
    Rect expectedInParent;  // the child's rectangle in the parent's frame
};

class RectLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(RectLayoutTest, ChildRectangleLandsWhereAnchorsSay) {
    Engine engine;
    Node& parent = engine.SceneRoot().AddChild("parent");
    parent.rect().sizeDelta = {400, 200};
    Node& child = parent.AddChild("child");
    child.rect() = GetParam().layout;
    const Rect local = child.LocalRect();
    // LocalRect is relative to the child's own pivot, so its lower corner goes through world space
    // to reach the parent's frame. Nothing is scaled here, which lets the width and height be
    // compared directly.
    const Vec3 min = child.TransformPoint({local.x, local.y, 0});
    const Vec3 inParent = parent.InverseTransformPoint(min);
    const Rect& e = GetParam().expectedInParent;
    EXPECT_NEAR(inParent.x, e.x, 1e-3);
    EXPECT_NEAR(inParent.y, e.y, 1e-3);
    EXPECT_NEAR(local.width, e.width, 1e-3);
    EXPECT_NEAR(local.height, e.height, 1e-3);
}

// For TopLeftCorner the anchor is the parent's corner (-200, 100), the offset moves the pivot to
// (-190, 90), and the pivot is the child's top left, so its lower edge is at 90 - 50 = 40. For
// StretchedWithInset the width is 400 - 20 = 380, centred, which leaves 10 on each side. The row
// names become test names, so they hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Layouts, RectLayoutTest,
    ::testing::Values(
        LayoutCase{"Centred",
                   {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}},
                   {-50, -25, 100, 50}},
        LayoutCase{
            "Stretched", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, {-200, -100, 400, 200}},
        LayoutCase{"StretchedWithInset",
                   {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}},
                   {-190, -90, 380, 180}},
        LayoutCase{
            "TopLeftCorner", {{0, 1}, {0, 1}, {0, 1}, {10, -10}, {50, 50}}, {-190, 40, 50, 50}},
        LayoutCase{"TopBar", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 40}}, {-200, 60, 400, 40}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Transform, PointRoundTripThroughRotatedScaledParents) {
    Engine engine;
    Node& a = engine.SceneRoot().AddChild("a");
    a.SetLocalPosition({120, -40, 0});
    a.localRotation = 30;
    a.localScale = {2, 0.5f, 1};
    Node& b = a.AddChild("b");
    b.SetLocalPosition({-15, 60, 0});
    // Turning b inside a's uneven scale skews the result, so the way back cannot be had from one
    // summed angle and one multiplied scale.
    b.localRotation = -75;
    const Vec3 p{33, -7, 0};
    const Vec3 back = b.InverseTransformPoint(b.TransformPoint(p));
    EXPECT_NEAR(back.x, p.x, 1e-3);
    EXPECT_NEAR(back.y, p.y, 1e-3);
    // Taking off the position leaves scale and rotation alone. Scaling comes first: 10 becomes 20
    // along x, then turns by 30 degrees to about (17.3, 10). In the other order y would be 2.5.
    const Vec3 unrotated = a.TransformPoint({10, 0, 0}) - a.position();
    EXPECT_NEAR(unrotated.x, 20 * std::cos(30 * Deg2Rad), 1e-3);
    EXPECT_NEAR(unrotated.y, 20 * std::sin(30 * Deg2Rad), 1e-3);
}

struct ScreenCase {
    int width, height;
};

class CameraTest : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(CameraTest, ReferenceCanvasFitsAndConversionsRoundTrip) {
    Camera camera;
    camera.SetScreenSize(GetParam().width, GetParam().height);
    const Rect world = camera.VisibleWorld();
    // The whole 1080 by 1920 canvas must be visible, with one side fitting exactly and the other
    // free to show more. A 1920 by 1080 screen fits the height and sees about 3413 units across;
    // 1170 by 2532 fits the width and sees about 2337 units upwards.
    EXPECT_GE(world.width + 1e-3, 1080);
    EXPECT_GE(world.height + 1e-3, 1920);
    EXPECT_TRUE(std::abs(world.width - 1080) < 1e-2 || std::abs(world.height - 1920) < 1e-2);
    for (Vec3 w : {Vec3{0, 0, 0}, Vec3{540, 960, 0}, Vec3{-300, 125, 0}}) {
        const Vec3 back = camera.ScreenToWorldPoint(camera.WorldToScreenPoint(w));
        EXPECT_NEAR(back.x, w.x, 1e-2);
        EXPECT_NEAR(back.y, w.y, 1e-2);
        const Vec3 viaViewport = camera.ViewportToWorldPoint(camera.WorldToViewportPoint(w));
        EXPECT_NEAR(viaViewport.x, w.x, 1e-2);
    }
    const Vec2 centre = camera.WorldToScreenPoint({0, 0, 0});
    EXPECT_FLOAT_EQ(centre.x, GetParam().width / 2.0f);
    EXPECT_FLOAT_EQ(centre.y, GetParam().height / 2.0f);
}

INSTANTIATE_TEST_SUITE_P(Screens, CameraTest,
                         ::testing::Values(ScreenCase{540, 960}, ScreenCase{1080, 1920},
                                           ScreenCase{800, 1000}, ScreenCase{1170, 2532},
                                           ScreenCase{1920, 1080}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, hence the
                             // x between the sizes, as in Screen540x960.
                             return "Screen" + std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

// A grandparent with a rectangle, a rotated and scaled parent laid out inside it, and a child
// laid out inside that: every input of the child's world transform sits somewhere in the chain.
struct Chain {
    // Plain pointers to nodes that the scene tree holds; they stay good when a node is moved to
    // another parent.
    Node* grand;
    Node* parent;
    Node* child;
};

Chain BuildChain(Node& root) {
    Node& grand = root.AddChild("grand");
    grand.rect().sizeDelta = {600, 400};
    grand.SetLocalPosition({50, -20, 0});
    Node& parent = grand.AddChild("parent");
    // Stretched over the 600 by 400 grandparent less 40 each way, so it is 560 by 360 and its size
    // follows the grandparent's.
    parent.rect() = {{0, 0}, {1, 1}, {0.5f, 0.5f}, {10, 5}, {-40, -40}};
    parent.localRotation = 20;
    parent.localScale = {1.5f, 0.75f, 1};
    Node& child = parent.AddChild("child");
    // Pinned by its upper right corner to the parent's, so a change of the parent's size moves the
    // child even though its own size stays 80 by 30.
    child.rect() = {{1, 1}, {1, 1}, {1, 1}, {-5, -5}, {80, 30}};
    return {&grand, &parent, &child};
}

struct ChainChange {
    const char* name;
    // A plain function pointer is enough because the rows' lambdas capture nothing; the same
    // change can then be applied to both chains.
    void (*apply)(Chain&);
};

class KeptTransformTest : public ::testing::TestWithParam<ChainChange> {};

// The child's kept transform is worked out before the change; after it, every point must land
// where a chain built fresh with the change lands it.
TEST_P(KeptTransformTest, FollowsAChangeAnywhereUpTheChain) {
    Engine engine;
    Chain kept = BuildChain(engine.SceneRoot().AddChild("kept"));
    Chain fresh = BuildChain(engine.SceneRoot().AddChild("fresh"));
    // A depth other than zero lets the z check notice a lost move or scale in depth.
    const Vec3 probe{7, -3, 2};
    (void)kept.child->TransformPoint(probe);
    (void)kept.child->LocalRect();
    GetParam().apply(kept);
    GetParam().apply(fresh);
    for (int pass = 0; pass < 2; ++pass) {
        // Once as the game asks between frames, once inside a freeze as the draw walk asks.
        std::optional<Node::LayoutFreeze> still;
        // The freeze lasts until the optional goes out of scope at the end of this pass, so the
        // first pass runs without one.
        if (pass == 1) still.emplace();
        const Vec3 a = kept.child->TransformPoint(probe), b = fresh.child->TransformPoint(probe);
        EXPECT_NEAR(a.x, b.x, 1e-3) << "pass " << pass;
        EXPECT_NEAR(a.y, b.y, 1e-3) << "pass " << pass;
        EXPECT_NEAR(a.z, b.z, 1e-3) << "pass " << pass;
        const Rect ra = kept.child->LocalRect(), rb = fresh.child->LocalRect();
        EXPECT_NEAR(ra.width, rb.width, 1e-3);
        EXPECT_NEAR(ra.height, rb.height, 1e-3);
        // The way back must follow the change too: an inverse left over from before it would miss
        // the probe even if the forward point were right.
        const Vec3 back = kept.child->InverseTransformPoint(a);
        EXPECT_NEAR(back.x, probe.x, 1e-2);
        EXPECT_NEAR(back.y, probe.y, 1e-2);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, KeptTransformTest,
    ::testing::Values(ChainChange{"GrandparentResized",
                                  [](Chain& c) {
                                      // The parent becomes 260 by 860 through its stretched
                                      // anchors, so the change reaches the child two levels down
                                      // without either lower node being touched.
                                      c.grand->rect().sizeDelta = {300, 900};
                                  }},
                      ChainChange{"GrandparentMoved",
                                  [](Chain& c) {
                                      c.grand->SetLocalPosition({-80, 33, 4});
                                  }},
                      ChainChange{"GrandparentScaled",
                                  [](Chain& c) {
                                      c.grand->localScale = {2, 2, 3};
                                  }},
                      ChainChange{"ParentTurned", [](Chain& c) { c.parent->localRotation = -135; }},
                      ChainChange{"ParentScaledOneAxis",
                                  [](Chain& c) { c.parent->localScale.y = 3; }},
                      ChainChange{"ParentAnchorsMoved",
                                  [](Chain& c) {
                                      // The parent now spans half the grandparent's width: 600 *
                                      // 0.5 - 40 = 260.
                                      c.parent->rect().anchorMax = {0.5f, 1};
                                  }},
                      ChainChange{"ChildPivotMoved",
                                  [](Chain& c) {
                                      c.child->rect().pivot = {0, 0};
                                  }},
                      ChainChange{"ChildMovedInWorld",
                                  [](Chain& c) {
                                      c.child->SetPosition({12, 34, 0});
                                  }},
                      ChainChange{"ChildMovedToItsGrandparent",
                                  [](Chain& c) { c.child->SetParent(c.grand, false); }},
                      ChainChange{"ParentMovedUnderTheRoot",
                                  [](Chain& c) { c.parent->SetParent(nullptr, false); }}),
    [](const auto& info) { return std::string(info.param.name); });

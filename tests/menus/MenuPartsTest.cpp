// The small parts of the menu's scene: the key-counter text finder, the menu picture's sprite
// choice, the steady rotation and the canvas-relative positions.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/CanvasExtensions.h"
#include "menus/MenuData.h"
#include "menus/NewMenuSpriteChanger.h"
#include "menus/ShopSettings.h"
#include "menus/UIRotation.h"
#include "platform/headless/HeadlessBackend.h"

using namespace unbroken;

namespace {

// Members are built in declaration order: the backend takes the engine, and canvas refers to a
// node that the engine's scene holds, so engine has to stay first.
struct MenuPartsTest : ::testing::Test {
    engine::Engine engine;
    HeadlessBackend backend{engine};
    engine::Node& canvas = engine.SceneRoot().AddChild("Canvas");

    void SetUp() override { canvas.Stretch(); }
};

}  // namespace

// The same component is asked three times while the tree grows, so its answer has to follow the
// scene as it stands at each call.
TEST_F(MenuPartsTest, MenuDataFindsTheOneTextUnderTheKeysNode) {
    auto& data = canvas.AddComponent<MenuData>();
    EXPECT_TRUE(data.Texts().empty()) << "no keys node yet";
    engine::Node& keys = canvas.AddChild("Top").AddChild("keys");
    EXPECT_TRUE(data.Texts().empty()) << "a keys node without a text";
    // The text sits two levels below the keys node, so a search of its direct children alone would
    // miss it.
    auto& count = keys.AddChild("Badge").AddChild("Count").AddComponent<engine::Text>();
    // A text outside the keys node, which would make the count below 2 if the search covered the
    // whole canvas.
    canvas.AddChild("Other").AddComponent<engine::Text>();
    const auto texts = data.Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], &count);
}

TEST_F(MenuPartsTest, TheSpriteChangerShowsTheOldPictureAtItsOwnSize) {
    const auto size = engine::Resources::ImageSize("UI/star");
    ASSERT_TRUE(size);
    engine::Node& node = canvas.AddChild("Picture");
    // Starts the node at another size, so the size checks below depend on the component resizing
    // it.
    node.SetSize({10, 10});
    auto& image = node.AddComponent<engine::Image>();
    auto& changer = node.AddComponent<NewMenuSpriteChanger>();
    changer.oldSprite = "UI/star";
    // Both sprites are named, so the test shows which one wins, not merely that the one available
    // is used.
    changer.newMenuSprite = "UI/key";
    backend.Step();
    EXPECT_EQ(image.sprite, "UI/star");
    EXPECT_FLOAT_EQ(node.rect().sizeDelta.x, size->x);
    EXPECT_FLOAT_EQ(node.rect().sizeDelta.y, size->y);
}

TEST_F(MenuPartsTest, UIRotationTurnsBySpeedTimesFrameTime) {
    engine::Node& node = canvas.AddChild("Spinner");
    auto& rotation = node.AddComponent<UIRotation>();
    rotation.speed = -90;
    // The angle is expected as a running total of -180, not wrapped round to 180. The tolerance is
    // one frame's turn plus 1 % for rounding: with frames of 1/60 s that would be 1.5 * 1.01 =
    // 1.515 degrees.
    backend.StepSeconds(2);
    // Two seconds at -90 degrees a second, within a frame's worth.
    EXPECT_NEAR(node.localRotation, -180, 90 * backend.frameTime() * 1.01);
}

TEST_F(MenuPartsTest, CanvasPositionsAreMeasuredFromTheCanvasCentreThroughTheViewport) {
    const engine::Vec2 size = canvas.LocalRect().Size();
    // With a width of zero each expected x would be 0 and the comparisons would prove little.
    ASSERT_GT(size.x, 0);
    const engine::Camera& camera = engine.camera;
    // The centre, two opposite corners and a point whose x and y differ, so that swapped axes show
    // up.
    for (const engine::Vec2 viewport : {engine::Vec2{0.5f, 0.5f}, engine::Vec2{0, 0},
                                        engine::Vec2{1, 1}, engine::Vec2{0.25f, 0.75f}}) {
        // Viewport coordinates run from 0 to 1, canvas ones from minus half the size to plus half.
        // On a canvas of 1000 by 2000, (0.25, 0.75) gives 250 - 500 = -250 and 1500 - 1000 = 500.
        const engine::Vec2 expected{viewport.x * size.x - size.x / 2,
                                    viewport.y * size.y - size.y / 2};
        const engine::Vec2 screen = camera.ViewportToScreenPoint(viewport);
        const engine::Vec2 fromScreen = CanvasExtensions::ScreenToCanvas(canvas, screen);
        EXPECT_NEAR(fromScreen.x, expected.x, 0.5f);
        EXPECT_NEAR(fromScreen.y, expected.y, 0.5f);
        const engine::Vec2 fromWorld =
            CanvasExtensions::WorldToCanvas(canvas, camera.ViewportToWorldPoint(viewport));
        EXPECT_NEAR(fromWorld.x, expected.x, 0.5f);
        EXPECT_NEAR(fromWorld.y, expected.y, 0.5f);
        // An explicit camera gives the same as the engine's own.
        const engine::Vec2 explicitCamera =
            CanvasExtensions::ScreenToCanvas(canvas, screen, &camera);
        EXPECT_FLOAT_EQ(explicitCamera.x, fromScreen.x);
    }
}

TEST(ShopSettings, ShippedRowsSellTheNoAdsProductAndOfferAVideo) {
    ShopSettings::Reset();
    const ShopSettings& shop = ShopSettings::Instance();
    int noAds = 0, videos = 0;
    for (const auto& row : shop.data) {
        // Each comparison adds 0 or 1. A row with some other product id lands in neither count, so
        // further products would not fail the test.
        noAds += row.shopId == "noads";
        videos += row.shopId.empty();
        EXPECT_TRUE(row.isDescriptionLocalized) << row.itemDescription;
    }
    EXPECT_EQ(noAds, 1);
    EXPECT_EQ(videos, 1);
    ShopSettings::Reset();
}

TEST(ShopSettings, ABrokenRowIsRefusedNamingItsField) {
    using nlohmann::json;
    struct Case {
        json asset;
        std::string field;
    };
    // In these braces a list made up only of pairs that start with a string becomes a JSON object,
    // and other lists become arrays, hence the extra level around a single row. The strokeType
    // case puts a valid empty row first, so the message has to carry the index 1, not just the
    // field's name.
    const std::vector<Case> cases = {
        {{{"data", 3}}, "data"},
        {{{"data", {5}}}, "data[0]"},
        {{{"data", {{{"leftIconType", 2}}}}}, "data[0].leftIconType"},
        {{{"data", {{{"rightIconType", -1}}}}}, "data[0].rightIconType"},
        {{{"data", {json::object(), {{"strokeType", "paid"}}}}}, "data[1].strokeType"},
        {{{"data", {{{"shopId", 7}}}}}, "data[0].shopId"},
        {{{"data", {{{"descriptionColor", "blue-ish"}}}}}, "data[0].descriptionColor"},
    };
    for (const auto& c : cases) {
        try {
            ShopSettings::FromJson(c.asset);
            ADD_FAILURE() << c.asset.dump() << " was accepted";
        } catch (const std::exception& e) {
            // The path may stand anywhere in the message, so its wording can change as long as the
            // row and field are named.
            EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos)
                << c.asset.dump() << ": " << e.what();
        }
    }
    // A missing list is accepted as no rows, unlike a "data" of the wrong type.
    const auto empty = ShopSettings::FromJson(json::object());
    EXPECT_TRUE(empty.data.empty());
    // A row without a colour keeps the scheme's ink; one with a colour carries it.
    const auto rows =
        ShopSettings::FromJson({{"data", {json::object(), {{"descriptionColor", "#ff0000"}}}}});
    ASSERT_EQ(rows.data.size(), 2u);
    EXPECT_FALSE(rows.data[0].descriptionColor);
    // Stops the test here if the colour is absent, since the next line dereferences it.
    ASSERT_TRUE(rows.data[1].descriptionColor);
    // Channels are stored from 0 to 1, so ff becomes 255 / 255 = 1.
    EXPECT_FLOAT_EQ(rows.data[1].descriptionColor->r, 1);
}

// The renderer keeps the unchanged start of a frame's draw list drawn in a layer and draws only
// what follows the first changed command. Whatever changes between frames, the pixels must be the
// ones a renderer that never saw an earlier frame draws from the same lis

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Polyline.h"
#include "engine/ui/Text.h"
#include "sdl/RenderFixture.h"

namespace unbroken::testing {
namespace {

using engine::Vec2;

class StillLayerTest : public RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        // A screen like the game's: a backdrop, a figure, a stroke in pieces, a clipped list,
        // round buttons with icons and captions above them.
        auto& backdrop = Canvas().AddComponent<engine::Image>();
        backdrop.color = Background;
        for (int i = 0; i < 4; ++i) {
            auto& line =
                Canvas().AddChild("Figure" + std::to_string(i)).AddComponent<engine::Polyline>();
            line.points = {{-400.0f + 200 * i, -300}, {-300.0f + 200 * i, 200}};
            line.color = {0.79f, 0.82f, 0.86f, 1};
            line.thickness = 22;
        }
        stroke = &Canvas().AddChild("Stroke");
        AddPiece({-400, -300}, {-350, -50});
        auto& list = Canvas().AddChild("List");
        list.SetSize({500, 200});
        list.rect().anchoredPosition = {0, -600};
        list.AddComponent<engine::RectMask>();
        listRow = &list.AddChild("Row");
        listRow->SetSize({700, 120});
        listRow->AddComponent<engine::Image>().color = {0.2f, 0.6f, 0.4f, 1};
        button = &Canvas().AddChild("Button");
        button->SetSize({180, 180});
        button->rect().anchoredPosition = {-300.5f, 700.25f};
        buttonLook = &button->AddComponent<engine::Image>();
        buttonLook->color = {0.36f, 0.42f, 1.0f, 1};
        buttonLook->cornerRadius = 90;
        buttonGroup = &button->AddComponent<engine::CanvasGroup>();
        auto& captionNode = Canvas().AddChild("Caption");
        captionNode.SetSize({600, 120});
        captionNode.rect().anchoredPosition = {100, 700};
        caption = &captionNode.AddComponent<engine::Text>();
        caption->text = "Level 9";
        caption->font = "NotoSans-Regular";
        caption->fontSize = 70;
        caption->color = {0.1f, 0.1f, 0.2f, 1};
    }

    void AddPiece(Vec2 from, Vec2 to) {
        auto& line = stroke->AddChild("Piece").AddComponent<engine::Polyline>();
        line.points = {from, to};
        line.color = {1.0f, 0.35f, 0.37f, 1};
        line.thickness = 26;
        lastPiece = &line;
    }

    engine::Node* stroke = nullptr;
    engine::Polyline* lastPiece = nullptr;
    engine::Node* listRow = nullptr;
    engine::Node* button = nullptr;
    engine::Image* buttonLook = nullptr;
    engine::CanvasGroup* buttonGroup = nullptr;
    engine::Text* caption = nullptr;
};

TEST_F(StillLayerTest, EveryChangeBetweenFramesShowsAsAFreshRendererDrawsIt) {
    const std::vector<FrameChange> changes{
        {"nothing", [] {}},
        {"nothing again", [] {}},
        {"the last piece of the stroke grows",
         [this] {
             lastPiece->points[1] = {-330, 40};
         }},
        {"a new piece follows it",
         [this] {
             AddPiece({-330, 40}, {-200, 90});
         }},
        {"and another",
         [this] {
             AddPiece({-200, 90}, {-100, 300});
         }},
        {"a figure line changes colour",
         [this] {
             engine.Find("Scene/Canvas/Figure1")->GetComponent<engine::Polyline>()->color = {
                 0.2f, 0.8f, 0.3f, 1};
         }},
        {"the button turns another colour",
         [this] {
             buttonLook->color = {0.9f, 0.5f, 0.1f, 1};
         }},
        {"the button moves a fraction of a pixel",
         [this] { button->rect().anchoredPosition.x += 0.4f; }},
        {"the button fades", [this] { buttonGroup->alpha = 0.5f; }},
        {"the button is hidden", [this] { button->SetActive(false); }},
        {"the button shows again", [this] { button->SetActive(true); }},
        {"the caption's text changes", [this] { caption->text = "Level 10"; }},
        {"the clipped row scrolls", [this] { listRow->rect().anchoredPosition.x += 130; }},
        {"the stroke is taken back", [this] { stroke->child(2).SetActive(false); }},
        {"the backdrop changes colour",
         [this] {
             Canvas().GetComponent<engine::Image>()->color = {0.9f, 0.9f, 0.8f, 1};
         }},
        {"nothing after all that", [] {}},
    };
    for (const auto& change : changes) {
        change.apply();
        EXPECT_EQ(DifferingPixels(), 0) << "after: " << change.name;
    }
}

// The layer must not keep an element that changed: a button drawn once in one colour and then
// in another shows the new colour where it is, frame after frame.
TEST_F(StillLayerTest, AChangedButtonIsDrawnAgainInItsNewColour) {
    for (int i = 0; i < 3; ++i) Draw();
    const Vec2 centre = Screen(button->TransformPoint({0, 0, 0}));
    ASSERT_LE(At(centre).DistanceTo(Rgb::Of(buttonLook->color)), 1) << At(centre);
    buttonLook->color = {0.9f, 0.5f, 0.1f, 1};
    for (int i = 0; i < 3; ++i) {
        Draw();
        EXPECT_LE(At(centre).DistanceTo(Rgb::Of(buttonLook->color)), 1)
            << "frame " << i << ": " << At(centre);
    }
}

// While the stroke grows, everything after it is drawn each frame and a button that stays put
// is copied from a sprite of its own; a button that turns another colour or moves is drawn anew.
TEST_F(StillLayerTest, AButtonDrawnFromItsSpriteFollowsItsChanges) {
    const Vec2 centre = Screen(button->TransformPoint({0, 0, 0}));
    for (int i = 0; i < 12; ++i) {
        lastPiece->points[1] += Vec2{3, 7};
        if (i == 5) buttonLook->color = {0.9f, 0.5f, 0.1f, 1};
        if (i == 8) button->rect().anchoredPosition.y -= 1;
        EXPECT_EQ(DifferingPixels(), 0) << "frame " << i;
        EXPECT_LE(At(centre).DistanceTo(Rgb::Of(buttonLook->color)), 1)
            << "frame " << i << ": " << At(centre);
    }
}

}  // namespace
}  // namespace unbroken::testing

// The engine frames behind one displayed picture: while a load shows nothing new its frames run
// back to back within the display's budget, each still a frame of its own; otherwise one engine
// frame per picture. And when two draw lists make the same picture.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace {

constexpr double Budget = 0.016;
constexpr double WorkPerFrame = 0.004;

// Each of its frames takes WorkPerFrame on the test's clock, and it can run a step at a frame.
struct Worker : Component {
    double* clock = nullptr;
    std::vector<float>* deltas = nullptr;
    std::function<void(long frame)> atFrame;
    void Update() override {
        *clock += WorkPerFrame;
        deltas->push_back(Engine::Current()->time.deltaTime);
        if (atFrame) atFrame(Engine::Current()->time.frameCount);
    }
};

class DisplayedFrameTest : public ::testing::Test {
  protected:
    DisplayedFrameTest() {
        _engine.RegisterScene(0, "Start", [this](Node& root) { Build(root, Color::White()); });
        _engine.RegisterScene(1, "Game", [this](Node& root) { Build(root, Color::Black()); });
        _engine.LoadScene(0);
    }

    void Build(Node& root, Color color) {
        Node& node = root.AddChild("Picture");
        node.rect().sizeDelta = {100, 100};
        _image = &node.AddComponent<Image>();
        _image->color = color;
        auto& worker = node.AddComponent<Worker>();
        worker.clock = &_clock;
        worker.deltas = &_deltas;
        worker.atFrame = [this](long frame) {
            if (atFrame) atFrame(frame);
        };
    }

    // One displayed frame of `deltaTime`; the number of engine frames it ran.
    int Display(float deltaTime = 1.0f / 60) {
        return _engine.RunDisplayedFrame(deltaTime, Budget, [this] { return _clock; });
    }

    Engine _engine;
    double _clock = 0;
    std::vector<float> _deltas;
    Ref<Image> _image;
    std::function<void(long)> atFrame;
};

TEST_F(DisplayedFrameTest, WithoutALoadEachPictureIsOneFrame) {
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Display(), 1);
    EXPECT_EQ(_engine.time.frameCount, 5);
}

TEST_F(DisplayedFrameTest, LoadFramesShowingTheSamePictureRunBackToBackWithinTheBudget) {
    _engine.loading = true;
    EXPECT_EQ(Display(), 1) << "the first picture of a load is new: it is shown at once";
    _deltas.clear();
    // 4 ms of work a frame in a 16 ms budget.
    EXPECT_EQ(Display(0.020f), 4);
    EXPECT_EQ(_engine.time.frameCount, 5);
    ASSERT_EQ(_deltas.size(), 4u);
    EXPECT_FLOAT_EQ(_deltas[0], 0.020f);
    for (size_t i = 1; i < 4; ++i) EXPECT_NEAR(_deltas[i], WorkPerFrame, 1e-6) << i;
    // The next picture's first frame is not given the time its forerunners already took.
    _deltas.clear();
    Display(0.020f);
    EXPECT_NEAR(_deltas[0], 0.020 - 3 * WorkPerFrame, 1e-6);
    // The clock is the displays' time plus the extra frames of the latest picture, which the
    // next display takes off.
    EXPECT_NEAR(_engine.time.time, 1.0 / 60 + 0.020 + 0.020 + 3 * WorkPerFrame, 1e-5);
}

TEST_F(DisplayedFrameTest, ALoadStopsAtTheFrameWhosePictureChanges) {
    _engine.loading = true;
    Display();
    atFrame = [this](long frame) {
        if (frame == 3) _image->color = Color::Black();
    };
    EXPECT_EQ(Display(), 2) << "frame 2 shows the old picture, frame 3 the new one";
    EXPECT_EQ(_engine.time.frameCount, 3);
    EXPECT_EQ(Display(), 4) << "the new picture stays: back to back again";
}

TEST_F(DisplayedFrameTest, TheLoadsLastFrameRunsOnIntoTheNextScenesFirstPicture) {
    _engine.loading = true;
    Display();
    atFrame = [this](long frame) {
        if (frame != 2) return;
        _engine.loading = false;
        _engine.LoadScene(1);
    };
    EXPECT_EQ(Display(), 2);
    EXPECT_EQ(_engine.activeSceneIndex(), 1);
    EXPECT_EQ(_engine.drawList.commands.size(), 1u);
    EXPECT_EQ(_engine.drawList.commands[0].color, Color::Black());
    atFrame = nullptr;
    EXPECT_EQ(Display(), 1) << "with the load over, one frame per picture";
}

// One command that differs from the base in one field, and whether the picture is the same.
struct PictureCase {
    std::string name;
    std::function<void(DrawCommand&)> change;
    bool same;
};

class SamePicture : public ::testing::TestWithParam<PictureCase> {};

TEST_P(SamePicture, DependsOnlyOnWhatReachesThePixels) {
    DrawCommand base;
    base.kind = DrawCommand::Kind::Text;
    base.points = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    base.color = Color::White();
    base.text = "Unbroken";
    base.font = "Title";
    base.fontSize = 40;
    DrawList a, b;
    a.commands = {base, base};
    b.commands = {base, base};
    GetParam().change(b.commands[1]);
    EXPECT_EQ(b.SamePicture(a), GetParam().same);
    EXPECT_EQ(a.SamePicture(b), GetParam().same);
}

const Material kMaterial;
const RenderTexture kTexture;
const Node* const kOtherNode = reinterpret_cast<const Node*>(&kMaterial);

INSTANTIATE_TEST_SUITE_P(
    DrawList, SamePicture,
    ::testing::Values(
        PictureCase{"Identical", [](DrawCommand&) {}, true},
        PictureCase{"DrawnByAnotherNode", [](DrawCommand& c) { c.node = kOtherNode; }, true},
        PictureCase{"Moved", [](DrawCommand& c) { c.points[2].x += 0.5f; }, false},
        PictureCase{"Recoloured", [](DrawCommand& c) { c.color.a = 0.5f; }, false},
        PictureCase{"OtherText", [](DrawCommand& c) { c.text = "Unbroke"; }, false},
        PictureCase{"OtherSize", [](DrawCommand& c) { c.fontSize = 41; }, false},
        PictureCase{"Bold", [](DrawCommand& c) { c.bold = true; }, false},
        PictureCase{"Filled", [](DrawCommand& c) { c.fillAmount = 0.5f; }, false},
        PictureCase{"Clipped", [](DrawCommand& c) { c.clip.width = 5; }, false},
        PictureCase{"OtherKind", [](DrawCommand& c) { c.kind = DrawCommand::Kind::Quad; }, false},
        PictureCase{"WithAMaterial", [](DrawCommand& c) { c.material = &kMaterial; }, false},
        PictureCase{"ShowingATexture", [](DrawCommand& c) { c.texture = &kTexture; }, false}),
    [](const auto& info) { return info.param.name; });

TEST(SamePictureOf, ATextureOrMaterialIsNeverTakenForTheSame) {
    // What they show can change behind the same pointer (a texture updated, a value animated).
    for (const bool texture : {false, true}) {
        DrawCommand command;
        if (texture)
            command.texture = &kTexture;
        else
            command.material = &kMaterial;
        DrawList a, b;
        a.commands = {command};
        b.commands = {command};
        EXPECT_FALSE(a.SamePicture(b)) << (texture ? "texture" : "material");
    }
}

TEST(SamePictureOf, AListWithMoreCommandsIsAnotherPicture) {
    DrawList a, b;
    b.commands.resize(1);
    EXPECT_TRUE(a.SamePicture(DrawList{}));
    EXPECT_FALSE(a.SamePicture(b));
    EXPECT_FALSE(b.SamePicture(a));
}

}  // namespace

// Clearing keeps point buffers for the next frame: a command taken after a clear starts from
// the default values, whatever the command whose buffer it took held, and a copy of the list
// holds the commands alone.
TEST(DrawListReuse, ACommandAfterAClearStartsEmpty) {
    DrawList list;
    for (int n : {5, 1, 3}) {
        DrawCommand& c = list.Append();
        c.kind = DrawCommand::Kind::Polyline;
        c.points.assign(static_cast<size_t>(n), Vec2{1, 2});
        c.text = "a text long enough to sit outside the string's own storage";
        c.thickness = 4;
    }
    const DrawList copy = list;
    list.Clear();
    EXPECT_TRUE(list.commands.empty());
    for (int i = 0; i < 4; ++i) {
        const DrawCommand& c = list.Append();
        EXPECT_TRUE(c.points.empty()) << i;
        EXPECT_TRUE(c.text.empty()) << i;
        EXPECT_EQ(c.kind, DrawCommand::Kind::Quad) << i;
        EXPECT_EQ(c.thickness, 0) << i;
    }
    ASSERT_EQ(copy.commands.size(), 3u);
    EXPECT_EQ(copy.commands[0].points.size(), 5u);
    EXPECT_EQ(copy.commands[2].points.size(), 3u);
}

// Lines, panels, clips and pictures drawn into real pixels.
#include <filesystem>
#include <fstream>

#include <SDL_image.h>

#include "engine/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Polyline.h"
#include "platform/sdl/MeshBuilder.h"
#include "sdl/RenderFixture.h"

namespace unbroken::testing {
namespace {

using engine::Vec2;
using engine::Vec3;

constexpr engine::Color Figure{0.79f, 0.82f, 0.86f, 1};
constexpr engine::Color Stroke{1.0f, 0.35f, 0.37f, 1};

// A translucent round glow of `side` units.
engine::Node& Glow(engine::Node& parent, float side) {
    auto& glow = parent.AddChild("Glow");
    auto& image = glow.AddComponent<engine::Image>();
    image.color = {0.95f, 0.8f, 0.3f, 0.4f};
    image.cornerRadius = side / 2;
    glow.SetSize({side, side});
    return glow;
}

engine::Polyline& Line(engine::Node& parent, const char* name, std::vector<Vec2> points,
                       engine::Color color, float thickness) {
    auto& node = parent.AddChild(name);
    auto& line = node.AddComponent<engine::Polyline>();
    line.points = std::move(points);
    line.color = color;
    line.thickness = thickness;
    return line;
}

TEST_F(RenderTest, AFigureLineHasItsColourWhereItIsAndNowhereElse) {
    Line(Canvas(), "Figure", {{-400, 0}, {400, 0}}, Figure, 22);
    Draw();
    const Vec2 mid = Screen({0, 0, 0});
    for (float x : {-350.0f, -100.0f, 0.0f, 250.0f})
        EXPECT_LE(At(Screen({x, 0, 0})).DistanceTo(Rgb::Of(Figure)), 2)
            << "at x " << x << ": " << At(Screen({x, 0, 0}));
    // 22 world units are 11 pixels here: 8 pixels off the centre line is background.
    EXPECT_LE(
        At(static_cast<int>(mid.x), static_cast<int>(mid.y) + 8).DistanceTo(Rgb::Of(Background)),
        1);
    EXPECT_LE(
        At(static_cast<int>(mid.x), static_cast<int>(mid.y) - 8).DistanceTo(Rgb::Of(Background)),
        1);
    // Past the round caps the line ends.
    EXPECT_LE(At(Screen({420, 0, 0})).DistanceTo(Rgb::Of(Background)), 1);
}

TEST_F(RenderTest, TheStrokeColoursItsWholePathIncludingCornersAndArcs) {
    std::vector<Vec2> path{{-300, -300}, {0, 200}, {300, -300}};
    // A half circle through sampled points, as a traced arc arrives.
    for (int i = 0; i <= 24; ++i) {
        const float a = 3.14159265f * i / 24;
        path.push_back({300 * std::cos(a), -300 - 300 * std::sin(a)});
    }
    Line(Canvas(), "Stroke", path, Stroke, 26);
    Draw();
    int checked = 0;
    for (size_t i = 0; i + 1 < path.size(); ++i)
        for (float t : {0.0f, 0.25f, 0.5f, 0.75f}) {
            const Vec2 p = Vec2::Lerp(path[i], path[i + 1], t);
            EXPECT_LE(At(Screen(Vec3(p))).DistanceTo(Rgb::Of(Stroke)), 3)
                << "at " << p.x << ", " << p.y;
            ++checked;
        }
    EXPECT_GT(checked, 100);
    // No pinholes: no pixel off the stroke colour with stroke on all four sides.
    int pinholes = 0;
    auto onStroke = [&](int x, int y) { return At(x, y).DistanceTo(Rgb::Of(Stroke)) <= 3; };
    for (int y = 1; y + 1 < Height; ++y)
        for (int x = 1; x + 1 < Width; ++x)
            if (!onStroke(x, y) && onStroke(x - 1, y) && onStroke(x + 1, y) && onStroke(x, y - 1) &&
                onStroke(x, y + 1))
                ++pinholes;
    EXPECT_EQ(pinholes, 0);
    // Inside the triangle, away from every line, stays clear.
    EXPECT_LE(At(Screen({0, -150, 0})).DistanceTo(Rgb::Of(Background)), 1);
}

TEST_F(RenderTest, LineEdgesAreAntiAliased) {
    // A slanted line gives edge pixels part covered: some must lie between the two colours.
    Line(Canvas(), "Slant", {{-400, -300}, {400, 250}}, Stroke, 20);
    Draw();
    int between = 0;
    for (int y = 0; y < Height; ++y)
        for (int x = 100; x < 440; ++x) {
            const int toLine = At(x, y).DistanceTo(Rgb::Of(Stroke)),
                      toBack = At(x, y).DistanceTo(Rgb::Of(Background));
            if (toLine > 20 && toBack > 20) ++between;
        }
    EXPECT_GT(between, 200);
}

TEST_F(RenderTest, ATranslucentLineKeepsOneShadeWhereItCrossesItself) {
    // Out along the axis and half-way back over itself, then up.
    Line(Canvas(), "Fading", {{-400, 0}, {400, 0}, {0, 0}, {0, 400}}, Stroke.WithAlpha(0.5f), 30);
    Draw();
    const Rgb once = At(Screen({-300, 0, 0})), twice = At(Screen({200, 0, 0})),
              crossing = At(Screen({0, 0, 0}));
    EXPECT_LE(once.DistanceTo(twice), 2) << once << " " << twice;
    EXPECT_LE(once.DistanceTo(crossing), 2) << once << " " << crossing;
    EXPECT_GT(once.DistanceTo(Rgb::Of(Stroke)), 40) << "it is see-through";
    EXPECT_GT(once.DistanceTo(Rgb::Of(Background)), 40);
}

TEST_F(RenderTest, RoundedPanelsHaveRoundCornersAndFadingGroupsFadeThem) {
    auto& panel = Canvas().AddChild("Panel");
    panel.SetSize({600, 400});
    auto& image = panel.AddComponent<engine::Image>();
    image.color = {0.36f, 0.42f, 1.0f, 1};
    image.cornerRadius = 100;
    auto& faded = Canvas().AddChild("Faded");
    faded.SetSize({200, 200});
    faded.rect().anchoredPosition = {0, 600};
    faded.AddComponent<engine::CanvasGroup>().alpha = 0.5f;
    faded.AddComponent<engine::Image>().color = engine::Color::Black();
    Draw();
    EXPECT_LE(At(Screen({0, 0, 0})).DistanceTo(Rgb::Of(image.color)), 1);
    EXPECT_LE(At(Screen({-290, 0, 0})).DistanceTo(Rgb::Of(image.color)), 1);   // a straight side
    EXPECT_LE(At(Screen({-295, 195, 0})).DistanceTo(Rgb::Of(Background)), 1);  // the cut corner
    const Rgb half = At(Screen({0, 600, 0}));
    EXPECT_NEAR(half.r, Background.r * 255 / 2, 3) << half;
}

// Opaque panels at fractional positions and sizes, as any screen that is not the reference size
// gives, and at whole ones.
struct OpaquePanelCase {
    const char* name;
    engine::Vec2 size, position;
    float radius;
};
constexpr OpaquePanelCase OpaquePanelCases[] = {
    {"rounded card", {611.3f, 403.7f}, {3.37f, 7.81f}, 61.7f},
    {"pill", {517.9f, 120.3f}, {-1.45f, 2.63f}, 60.15f},
    {"disc", {181.7f, 181.7f}, {0.29f, -0.71f}, 90.85f},
    {"square corners", {301.1f, 207.3f}, {5.5f, 1.25f}, 0},
    {"card on whole pixels", {600, 400}, {0, 0}, 40},
    {"pill on whole pixels", {620, 120}, {0, 100}, 60},
};

class OpaquePanelTest : public RenderTest {
  protected:
    // Draws the case's panel alone in a scene of its own; lo and hi are then its lower-left and
    // upper-right corners in the pixels read with At().
    void DrawPanel(const OpaquePanelCase& c, engine::Color colour) {
        engine::Engine scene;
        auto& panel = StretchedRoot(scene).AddChild("Panel");
        panel.SetSize(c.size);
        panel.rect().anchoredPosition = c.position;
        auto& image = panel.AddComponent<engine::Image>();
        image.color = colour;
        image.cornerRadius = c.radius;
        ASSERT_NO_FATAL_FAILURE(DrawScene(scene));
        lo = scene.camera.WorldToScreenPoint(
            {c.position.x - c.size.x / 2, c.position.y - c.size.y / 2, 0});
        hi = scene.camera.WorldToScreenPoint(
            {c.position.x + c.size.x / 2, c.position.y + c.size.y / 2, 0});
    }

    engine::Vec2 lo, hi;
};

// Opaque panels are filled partly as rectangles and partly as triangles; no seam may show
// between them.
TEST_F(OpaquePanelTest, OpaquePanelsAtFractionalPlacesAreSolidInside) {
    const engine::Color colour{0.36f, 0.42f, 1.0f, 1};
    for (const auto& c : OpaquePanelCases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(DrawPanel(c, colour));
        // Every pixel two or more pixels inside the outline has the panel's colour.
        const float radius = c.radius * (hi.x - lo.x) / c.size.x;
        int wrong = 0;
        for (int y = static_cast<int>(lo.y); y <= static_cast<int>(hi.y); ++y)
            for (int x = static_cast<int>(lo.x); x <= static_cast<int>(hi.x); ++x) {
                const float px = x + 0.5f, py = y + 0.5f;
                const float dx = std::max({lo.x + radius - px, px - (hi.x - radius), 0.0f});
                const float dy = std::max({lo.y + radius - py, py - (hi.y - radius), 0.0f});
                const float edge = std::min({px - lo.x, hi.x - px, py - lo.y, hi.y - py});
                const float inside = radius > 0 ? radius - std::sqrt(dx * dx + dy * dy) : edge;
                if (std::min(inside, edge) < 2) continue;
                if (At(x, y).DistanceTo(Rgb::Of(colour)) > 2 && wrong++ == 0)
                    ADD_FAILURE() << "first wrong pixel " << x << "," << y << ": " << At(x, y);
            }
        EXPECT_EQ(wrong, 0);
    }
}

// Along a straight side of a panel the edge looks the same everywhere: its anti-aliased pixel
// line neither moves nor changes strength halfway along (the two triangles of a long feather
// strip used to draw that line differently on each half of every side), and it goes from the
// background to the panel's colour through at most one pixel, with no gap inside it.
TEST_F(OpaquePanelTest, APanelsStraightSideLooksTheSameAllAlongIt) {
    const engine::Color colour{0.36f, 0.42f, 1.0f, 1};
    for (const auto& c : OpaquePanelCases) {
        if (c.radius <= 0) continue;
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(DrawPanel(c, colour));
        const float radius = std::min(c.radius * (hi.x - lo.x) / c.size.x, (hi.y - lo.y) / 2);
        // Each side as the pixels from three outside its edge to three inside, read at every
        // place along its straight stretch but the last pixels before the arcs.
        struct Side {
            const char* name;
            bool horizontal;
            float edge;
            int inward;
        } sides[] = {{"bottom", true, lo.y, 1},
                     {"top", true, hi.y, -1},
                     {"left", false, lo.x, 1},
                     {"right", false, hi.x, -1}};
        for (const Side& side : sides) {
            const float from = (side.horizontal ? lo.x : lo.y) + radius + 2;
            const float to = (side.horizontal ? hi.x : hi.y) - radius - 2;
            if (to - from < 4) continue;
            auto profile = [&](int along) {
                std::vector<int> pixels;
                const int edge = static_cast<int>(std::floor(side.edge));
                for (int step = -3; step <= 3; ++step) {
                    const int across = edge + side.inward * step;
                    const Rgb p = side.horizontal ? At(along, across) : At(across, along);
                    pixels.push_back(p.DistanceTo(Rgb::Of(Background)));
                }
                return pixels;
            };
            // From the background to the panel's colour through at most one pixel between.
            const std::vector<int> first = profile(static_cast<int>(std::ceil(from)));
            const int full = Rgb::Of(colour).DistanceTo(Rgb::Of(Background));
            EXPECT_TRUE(std::is_sorted(first.begin(), first.end())) << side.name;
            EXPECT_LE(std::count_if(first.begin(), first.end(),
                                    [full](int ink) { return ink > 2 && ink < full - 2; }),
                      1)
                << side.name;
            EXPECT_GE(first.back(), full - 2) << side.name;
            int changes = 0;
            for (int along = static_cast<int>(std::ceil(from)); along <= static_cast<int>(to);
                 ++along)
                if (profile(along) != first && changes++ == 0)
                    ADD_FAILURE() << side.name << " side changes at " << along;
            EXPECT_EQ(changes, 0) << side.name;
        }
    }
}

// Translucent panels are drawn opaque in a scratch layer and laid on with their opacity, and a
// veil over the whole screen is one blended fill; either must look like the panel's triangles
// blended straight onto the screen, wherever the panel lies (across an edge, inside a clip).
TEST_F(RenderTest, TranslucentPanelsLookLikeTheirTrianglesBlendedOnTheScreen) {
    struct Case {
        const char* name;
        engine::Vec2 size, position;
        float radius, alpha;
        bool clipped;
    } cases[] = {
        {"a round glow", {600.3f, 600.3f}, {3.4f, -41.7f}, 300.15f, 0.12f, false},
        {"a card half way", {611.3f, 403.7f}, {3.37f, 7.81f}, 61.7f, 0.55f, false},
        {"a disc across the left edge", {300, 300}, {-540, 100}, 150, 0.3f, false},
        {"a disc across the top edge", {300, 300}, {100, 960}, 150, 0.3f, false},
        {"a disc inside a clip", {500, 500}, {0, 0}, 250, 0.4f, true},
        {"a veil over the screen", {1200, 2100}, {0, 0}, 0, 0.45f, false},
        {"a veil inside a clip", {1200, 2100}, {0, 0}, 0, 0.45f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine fresh;
        auto& root = StretchedRoot(fresh);
        engine::Node* parent = &root;
        if (c.clipped) {
            parent = &root.AddChild("Mask");
            parent->SetSize({300, 300});
            parent->AddComponent<engine::RectMask>();
        }
        auto& panel = parent->AddChild("Panel");
        panel.SetSize(c.size);
        panel.rect().anchoredPosition = c.position;
        auto& image = panel.AddComponent<engine::Image>();
        image.color = {0.95f, 0.8f, 0.3f, c.alpha};
        image.cornerRadius = c.radius;
        ASSERT_NO_FATAL_FAILURE(DrawScene(fresh));

        // The same list with each panel as the triangles of its outline, blended as they come.
        OffscreenCanvas expected(Width, Height);
        ASSERT_TRUE(expected.ok()) << expected.error();
        SDL_Renderer* sdl = expected.renderer().sdl();
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
        const Rgb background = Rgb::Of(Background);
        SDL_SetRenderDrawColor(sdl, background.r, background.g, background.b, 255);
        SDL_RenderClear(sdl);
        for (const auto& command : fresh.drawList.commands) {
            if (command.kind == engine::DrawCommand::Kind::PushClip) {
                const SDL_Rect clip{
                    static_cast<int>(std::floor(command.clip.x)),
                    static_cast<int>(std::floor(Height - command.clip.y - command.clip.height)),
                    static_cast<int>(std::lround(command.clip.width)),
                    static_cast<int>(std::lround(command.clip.height))};
                SDL_RenderSetClipRect(sdl, &clip);
            }
            if (command.kind != engine::DrawCommand::Kind::Quad) continue;
            MeshBuilder mesh(Height);
            mesh.RoundedQuad(
                {command.points[0], command.points[1], command.points[2], command.points[3]},
                command.radius, command.color);
            SDL_RenderGeometry(sdl, nullptr, mesh.vertices().data(),
                               static_cast<int>(mesh.vertices().size()), mesh.indices().data(),
                               static_cast<int>(mesh.indices().size()));
        }
        SDL_Surface* reference = expected.Capture();
        ASSERT_NE(reference, nullptr);
        const int worst = Compare(pixels, reference).worst;
        SDL_FreeSurface(reference);
        // Opacity rounds a level or two apart; a panel a pixel off or a seam would differ by far
        // more along its edges.
        EXPECT_LE(worst, 2);
        // The panel shows: its centre has moved off the background.
        const engine::Vec2 centre =
            fresh.camera.WorldToScreenPoint({c.position.x, c.position.y, 0});
        if (centre.x > 0 && centre.y > 0 && centre.x < Width && centre.y < Height) {
            EXPECT_GT(At(centre).DistanceTo(background), 10) << At(centre);
        }
    }
}

TEST_F(RenderTest, TheScratchLayerShrinksHalfASecondAfterItsLastLargeUse) {
    // A glow drawn large for a moment (a finished figure's fade), then small for good.
    engine::Node& glow = Glow(Canvas(), 800);
    auto& image = *glow.GetComponent<engine::Image>();
    for (int i = 0; i < 3; ++i) Draw();
    const int large = canvas->renderer().scratchPixels();
    EXPECT_GT(large, 300 * 300);
    glow.SetSize({100, 100});
    image.cornerRadius = 50;
    for (int i = 0; i < 20; ++i) Draw();
    EXPECT_EQ(canvas->renderer().scratchPixels(), large) << "kept for a while";
    for (int i = 0; i < 20; ++i) Draw();
    EXPECT_LT(canvas->renderer().scratchPixels(), 80 * 80) << "then as large as the glow";
    EXPECT_EQ(DifferingPixels(), 0);
    glow.SetSize({800, 800});
    image.cornerRadius = 400;
    EXPECT_EQ(DifferingPixels(), 0) << "grown again when a large glow returns";
}

TEST_F(RenderTest, AClipRectangleHidesWhatLiesOutsideIt) {
    auto& mask = Canvas().AddChild("Mask");
    mask.SetSize({400, 400});
    mask.AddComponent<engine::RectMask>();
    auto& big = mask.AddChild("Big");
    big.SetSize({1000, 1000});
    big.AddComponent<engine::Image>().color = Stroke;
    auto& after = Canvas().AddChild("After");
    after.SetSize({100, 100});
    after.rect().anchoredPosition = {400, 0};
    after.AddComponent<engine::Image>().color = Figure;
    Draw();
    EXPECT_LE(At(Screen({0, 0, 0})).DistanceTo(Rgb::Of(Stroke)), 1);
    EXPECT_LE(At(Screen({190, 190, 0})).DistanceTo(Rgb::Of(Stroke)), 1);
    EXPECT_LE(At(Screen({220, 0, 0})).DistanceTo(Rgb::Of(Background)), 1);
    EXPECT_LE(At(Screen({0, -300, 0})).DistanceTo(Rgb::Of(Background)), 1);
    // The clip ends with its node: later siblings draw anywhere.
    EXPECT_LE(At(Screen({400, 0, 0})).DistanceTo(Rgb::Of(Figure)), 1);
}

class PictureTest : public RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        oldRoot = engine::Resources::Root();
        // One folder per test and process: tests of this fixture run side by side.
        root = std::filesystem::temp_directory_path() /
               ("unbroken-render-pictures-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root / "UI");
        // A white square with a black left half, 100 x 100.
        std::ofstream(root / "UI" / "Half.svg")
            << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)"
            << R"(<rect width="100" height="100" fill="#ffffff"/><rect width="50" height="100" fill="#000000"/></svg>)";
        // A thin black ring on transparency, for the outline.
        std::ofstream(root / "UI" / "Ring.svg")
            << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)"
            << R"(<circle cx="50" cy="50" r="30" fill="none" stroke="#000000" stroke-width="4"/></svg>)";
        engine::Resources::SetRoot(root.string());
    }
    void TearDown() override {
        engine::Resources::SetRoot(oldRoot);
        std::filesystem::remove_all(root);
        RenderTest::TearDown();
    }
    // A final picture: `image` with an outline drawn into a 200-pixel off-screen texture, shown
    // on a node of 400 units under the canvas (200 pixels: one texel per pixel).
    struct Final {
        engine::Node* node;
        std::shared_ptr<engine::RenderTexture> texture;
    };
    Final FinalPicture(const char* name, const char* image, float thickness = 0) {
        auto texture = std::make_shared<engine::RenderTexture>();
        texture->width = texture->height = 200;
        auto outline = std::make_shared<engine::Material>();
        outline->shader = "Outline";
        outline->mainTextureImage = image;
        outline->SetFloat("_Thickness", thickness);
        texture->material = outline;
        texture->Initialize();
        texture->Update();
        auto& node = Canvas().AddChild(name);
        node.SetSize({400, 400});
        node.AddComponent<engine::RawImage>().texture = texture;
        return {&node, texture};
    }
    std::string oldRoot;
    std::filesystem::path root;
};

TEST_F(PictureTest, PicturesAreTintedFilledAndTurned) {
    auto& node = Canvas().AddChild("Picture");
    node.SetSize({400, 400});
    auto& image = node.AddComponent<engine::Image>();
    image.sprite = "UI/Half";
    image.color = {1, 0, 0, 1};
    Draw();
    EXPECT_LE(At(Screen({-100, 0, 0})).DistanceTo({0, 0, 0}), 2);   // black stays black
    EXPECT_LE(At(Screen({100, 0, 0})).DistanceTo({255, 0, 0}), 2);  // white takes the tint
    image.color = {1, 1, 1, 1};
    image.fillAmount = 0.75f;
    Draw();
    EXPECT_LE(At(Screen({50, 0, 0})).DistanceTo({255, 255, 255}), 2);
    EXPECT_LE(At(Screen({150, 0, 0})).DistanceTo(Rgb::Of(Background)), 1);  // past the fill
    image.fillAmount = 1;
    node.localRotation = 90;  // the black half turns from the left to the bottom
    Draw();
    EXPECT_LE(At(Screen({0, -100, 0})).DistanceTo({0, 0, 0}), 2);
    EXPECT_LE(At(Screen({0, 100, 0})).DistanceTo({255, 255, 255}), 2);
}

TEST_F(PictureTest, TheFinalPictureIsRenderedOffScreenWithAnOutline) {
    const auto texture = FinalPicture("Final", "UI/Ring", 6).texture;
    engine::Material* outline = texture->material.get();
    Draw();
    auto inkAcross = [&] {
        int dark = 0;
        const Vec2 c = Screen({0, 0, 0});
        for (int x = static_cast<int>(c.x); x < static_cast<int>(c.x) + 100; ++x)
            if (At(x, static_cast<int>(c.y)).r < 128) ++dark;
        return dark;
    };
    const int thick = inkAcross();
    outline->SetFloat("_Thickness", 0);
    Draw();
    EXPECT_EQ(inkAcross(), thick) << "the texture is only redrawn when updated";
    texture->Update();
    Draw();
    const int thin = inkAcross();
    EXPECT_GE(thin, 2);
    EXPECT_GE(thick, thin + 6) << "thin " << thin << " thick " << thick;
}

TEST_F(PictureTest, AFinalPictureDrawnAheadWhileHiddenShowsTheSamePixels) {
    // The final picture's texture is drawn a few copies a frame while its node is hidden; shown
    // before, halfway through or after that, it must look as if drawn when first shown.
    auto outline = std::make_shared<engine::Material>();
    outline->shader = "Outline";
    outline->mainTextureImage = "UI/Ring";
    auto shot = [&](int hiddenFrames, bool ahead, float thicknessWhenShown) {
        outline->SetFloat("_Thickness", 6);
        auto texture = std::make_shared<engine::RenderTexture>();
        texture->width = texture->height = 200;
        texture->material = outline;
        texture->Initialize();
        texture->Update();
        if (ahead) engine.PrepareAhead(texture);
        auto& node = Canvas().AddChild("Final");
        node.SetSize({400, 400});
        node.AddComponent<engine::RawImage>().texture = texture;
        node.SetActive(false);
        for (int i = 0; i < hiddenFrames; ++i) Draw();
        outline->SetFloat("_Thickness", thicknessWhenShown);
        node.SetActive(true);
        Draw();
        std::vector<Rgb> pixels;
        const Vec2 c = Screen({0, 0, 0});
        for (int y = static_cast<int>(c.y) - 110; y < static_cast<int>(c.y) + 110; y += 3)
            for (int x = static_cast<int>(c.x) - 110; x < static_cast<int>(c.x) + 110; ++x)
                pixels.push_back(At(x, y));
        node.Destroy();
        Draw();
        return pixels;
    };
    auto differing = [](const std::vector<Rgb>& a, const std::vector<Rgb>& b) {
        int count = 0;
        for (size_t i = 0; i < a.size(); ++i) count += a[i].DistanceTo(b[i]) > 0;
        return count;
    };
    const auto whenShown = shot(0, false, 6);
    for (int frames : {1, 2, 40}) {
        SCOPED_TRACE(frames);
        EXPECT_EQ(differing(shot(frames, true, 6), whenShown), 0);
    }
    // Drawn ahead in full, the frame that shows it draws nothing again: a thickness changed
    // after the last copy shows no change, where drawing it when shown does.
    EXPECT_EQ(differing(shot(40, true, 0), whenShown), 0);
    EXPECT_GT(differing(shot(40, false, 0), whenShown), 50);
}

// The final picture stays in the still layer while the lines after it change; an update of its
// texture, another texture in its place or a new tint must still show at once.
TEST_F(PictureTest, AFinalPictureKeptInTheStillLayerShowsEachOfItsChanges) {
    Canvas().AddComponent<engine::Image>().color = Background;
    auto outline = std::make_shared<engine::Material>();
    outline->shader = "Outline";
    outline->mainTextureImage = "UI/Ring";
    auto makeTexture = [&](float thickness) {
        auto texture = std::make_shared<engine::RenderTexture>();
        texture->width = texture->height = 200;
        texture->material = outline;
        outline->SetFloat("_Thickness", thickness);
        texture->Initialize();
        texture->Update();
        return texture;
    };
    auto& node = Canvas().AddChild("Final");
    node.SetSize({400, 400});
    auto& raw = node.AddComponent<engine::RawImage>();
    raw.texture = makeTexture(6);
    auto& stroke = Canvas().AddChild("Stroke").AddComponent<engine::Polyline>();
    stroke.points = {{-200, -300}, {-150, -250}};
    stroke.color = {1.0f, 0.35f, 0.37f, 1};
    stroke.thickness = 26;
    const std::vector<FrameChange> changes{
        {"nothing", [] {}},
        {"nothing again", [] {}},
        {"the texture is drawn again thinner",
         [&] {
             outline->SetFloat("_Thickness", 1);
             raw.texture->Update();
         }},
        {"another texture takes its place", [&] { raw.texture = makeTexture(12); }},
        {"the picture is tinted",
         [&] {
             raw.color = {0.4f, 0.8f, 0.5f, 1};
         }},
        {"nothing after all that", [] {}},
    };
    for (const auto& change : changes) {
        change.apply();
        stroke.points[1] += Vec2{20, 35};
        EXPECT_EQ(DifferingPixels(), 0) << "after: " << change.name;
    }
}

// Each level brings a large picture of its own: a picture no longer shown is let go after a
// couple of seconds, while one kept on screen in the still layer (not drawn again) stays.
TEST_F(PictureTest, PicturesNoLongerShownAreReleasedAndShownOnesKept) {
    Canvas().AddComponent<engine::Image>().color = Background;
    auto& icon = Canvas().AddChild("Icon");
    icon.SetSize({200, 200});
    icon.rect().anchoredPosition = {0, 500};
    icon.AddComponent<engine::Image>().sprite = "UI/Half";
    auto& picture = Canvas().AddChild("Picture");
    picture.SetSize({400, 400});
    picture.AddComponent<engine::Image>().sprite = "UI/Ring";
    const auto held = [&] { return canvas->renderer().images().size(); };
    for (int i = 0; i < 3; ++i) Draw();
    EXPECT_EQ(held(), 2u);
    picture.SetActive(false);
    for (int i = 0; i < 130; ++i) Draw();
    EXPECT_EQ(held(), 1u) << "the hidden picture is let go, the icon kept";
    picture.SetActive(true);
    EXPECT_EQ(DifferingPixels(), 0) << "shown again, it is loaded again";
    EXPECT_EQ(held(), 2u);
}

TEST_F(PictureTest, ScaledPicturesLookAsTheRendererScalesThem) {
    struct Case {
        const char* name;
        Vec2 size, position;
        engine::Color color;
        float fill;
    } cases[] = {
        {"shrunk a little", {397.3f, 397.3f}, {10.37f, -20.81f}, {1, 1, 1, 1}, 1},
        {"squeezed", {600, 180}, {-3.5f, 7.25f}, {1, 1, 1, 1}, 1},
        {"tinted and translucent", {300, 300}, {0, 0}, {1, 0.5f, 0.2f, 0.6f}, 1},
        {"partly filled", {350, 350}, {40, 40}, {1, 1, 1, 0.8f}, 0.6f},
        {"across the left edge", {400, 400}, {-560, 0}, {1, 1, 1, 1}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine fresh;
        auto& node = StretchedRoot(fresh).AddChild("Picture");
        node.SetSize(c.size);
        node.rect().anchoredPosition = c.position;
        auto& image = node.AddComponent<engine::Image>();
        image.sprite = "UI/Half";
        image.color = c.color;
        image.fillAmount = c.fill;
        ASSERT_NO_FATAL_FAILURE(DrawScene(fresh));

        // The same picture copied by the renderer's own scaled copy.
        OffscreenCanvas expected(Width, Height);
        ASSERT_TRUE(expected.ok()) << expected.error();
        SDL_Renderer* sdl = expected.renderer().sdl();
        const Rgb background = Rgb::Of(Background);
        SDL_SetRenderDrawColor(sdl, background.r, background.g, background.b, 255);
        SDL_RenderClear(sdl);
        const auto& command = fresh.drawList.commands.back();
        ASSERT_EQ(command.kind, engine::DrawCommand::Kind::Image);
        const float w = Vec2::Distance(command.points[0], command.points[1]),
                    h = Vec2::Distance(command.points[0], command.points[3]);
        const auto picture = expected.renderer().images().Get(command.image, w, h, 0);
        ASSERT_NE(picture.texture, nullptr);
        const Vec2 centre = (command.points[0] + command.points[2]) * 0.5f;
        const SDL_Rect part{0, 0, static_cast<int>(std::lround(picture.width * c.fill)),
                            picture.height};
        const SDL_FRect dst{centre.x - w / 2, Height - centre.y - h / 2, w * c.fill, h};
        SDL_SetTextureColorMod(picture.texture, Rgb::Of(c.color).r, Rgb::Of(c.color).g,
                               Rgb::Of(c.color).b);
        SDL_SetTextureAlphaMod(picture.texture, static_cast<Uint8>(std::lround(c.color.a * 255)));
        SDL_Surface* blank = expected.Capture();
        ASSERT_NE(blank, nullptr);
        SDL_RenderCopyF(sdl, picture.texture, &part, &dst);
        SDL_Surface* reference = expected.Capture();
        ASSERT_NE(reference, nullptr);
        EXPECT_EQ(Compare(pixels, reference).differing, 0);
        EXPECT_GT(Compare(pixels, blank).differing, 10000) << "the picture shows";
        SDL_FreeSurface(reference);
        SDL_FreeSurface(blank);
    }
}

TEST_F(PictureTest, APictureAskedForAtASizeIsRasterisedAtExactlyThatSize) {
    std::ofstream(root / "UI" / "Wide.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100" viewBox="0 0 200 100">)"
        << R"(<rect width="200" height="100" fill="#000000"/></svg>)";
    struct Case {
        const char* path;
        int side, width, height;
    } cases[] = {
        {"UI/Half", 188, 188, 188},
        {"UI/Half", 1, 1, 1},
        {"UI/Wide", 150, 150, 75},
        {"UI/Wide", 151, 151, 76},
    };
    ImageCache& images = canvas->renderer().images();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " at " + std::to_string(c.side));
        const auto picture = images.GetSized(c.path, c.side, 0);
        ASSERT_NE(picture.texture, nullptr);
        EXPECT_EQ(picture.width, c.width);
        EXPECT_EQ(picture.height, c.height);
        int w = 0, h = 0;
        SDL_QueryTexture(picture.texture, nullptr, nullptr, &w, &h);
        EXPECT_EQ(w, c.width);
        EXPECT_EQ(h, c.height);
    }
    // Sizes not asked for exactly still come in steps, so nearby sizes share one.
    EXPECT_EQ(images.Get("UI/Half", 180, 180, 0).width, 192);
    EXPECT_EQ(images.Get("UI/Half", 190, 190, 0).width, 192);
    EXPECT_EQ(images.GetSized("UI/NoSuchPicture", 100, 0).texture, nullptr);
}

TEST_F(PictureTest, ANewFinalPictureTakesThePlaceOfOnesNoLongerShown) {
    const auto held = [&] { return canvas->renderer().targetCount(); };
    // Dark pixels across the left half of the pictures: the ring crosses it once, the black
    // half fills it.
    const auto darkOnTheLeft = [&] {
        const Vec2 c = Screen({0, 0, 0});
        int dark = 0;
        for (int x = static_cast<int>(c.x) - 95; x < static_cast<int>(c.x); ++x)
            dark += At(x, static_cast<int>(c.y)).r < 128;
        return dark;
    };
    engine::Node* first = FinalPicture("First", "UI/Half").node;
    Draw();
    EXPECT_EQ(held(), 1u);
    first->SetActive(false);
    for (int i = 0; i < 3; ++i) Draw();
    EXPECT_EQ(held(), 1u) << "kept while hidden, as nothing needs its room";
    first->SetActive(true);
    EXPECT_EQ(DifferingPixels(), 0) << "shown again as it was";

    first->SetActive(false);
    FinalPicture("Second", "UI/Ring");
    Draw();
    EXPECT_EQ(held(), 1u) << "the next level's picture replaces the last level's";
    EXPECT_EQ(DifferingPixels(), 0);
    EXPECT_GE(darkOnTheLeft(), 2) << "the ring shows";
    EXPECT_LE(darkOnTheLeft(), 30) << "and the last picture does not";
    first->SetActive(true);
    EXPECT_EQ(DifferingPixels(), 0) << "one shown again is drawn afresh";
    EXPECT_GE(darkOnTheLeft(), 85) << "the black half shows under the ring";
}

TEST_F(PictureTest, AFinalPictureLetsItsPictureAndTheScratchLayerGoOnceDrawn) {
    // The last level's fade left the scratch layer large.
    engine::Node& glow = Glow(Canvas(), 800);
    for (int i = 0; i < 2; ++i) Draw();
    ASSERT_GT(canvas->renderer().scratchPixels(), 0);
    glow.SetActive(false);

    const auto texture = FinalPicture("Final", "UI/Half").texture;
    Draw();
    EXPECT_EQ(canvas->renderer().scratchPixels(), 0) << "the layer made room for the picture";
    EXPECT_EQ(canvas->renderer().images().size(), 0u) << "the target holds the picture now";
    const Rgb left = At(Screen({-50, 0, 0})), right = At(Screen({50, 0, 0}));
    EXPECT_LE(left.DistanceTo({0, 0, 0}), 2);
    EXPECT_LE(right.DistanceTo({255, 255, 255}), 2);
    EXPECT_EQ(DifferingPixels(), 0);

    texture->Update();
    Draw();
    EXPECT_EQ(At(Screen({-50, 0, 0})).DistanceTo(left), 0) << "an update rasterises it again";
    EXPECT_EQ(At(Screen({50, 0, 0})).DistanceTo(right), 0);
}

TEST_F(PictureTest, ABitmapPictureOfAnotherLayoutShowsItsOwnColours) {
    // A picture without alpha, blue on its left half and red on its right.
    SDL_Surface* bitmap = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 24, SDL_PIXELFORMAT_RGB24);
    ASSERT_NE(bitmap, nullptr);
    SDL_FillRect(bitmap, nullptr, SDL_MapRGB(bitmap->format, 255, 0, 0));
    const SDL_Rect half{0, 0, 32, 64};
    SDL_FillRect(bitmap, &half, SDL_MapRGB(bitmap->format, 0, 0, 255));
    ASSERT_EQ(IMG_SavePNG(bitmap, (root / "UI" / "Flag.png").string().c_str()), 0);
    SDL_FreeSurface(bitmap);
    auto& node = Canvas().AddChild("Flag");
    node.SetSize({300, 300});
    node.AddComponent<engine::Image>().sprite = "UI/Flag";
    Draw();
    EXPECT_LE(At(Screen({-100, 0, 0})).DistanceTo({0, 0, 255}), 2);
    EXPECT_LE(At(Screen({100, 0, 0})).DistanceTo({255, 0, 0}), 2);
    EXPECT_LE(At(Screen({0, 200, 0})).DistanceTo(Rgb::Of(Background)), 1) << "nothing around it";
}

TEST_F(PictureTest, AMissingPictureDrawsNothingAndDoesNotStopTheFrame) {
    auto& node = Canvas().AddChild("Missing");
    node.SetSize({400, 400});
    node.AddComponent<engine::Image>().sprite = "UI/NoSuchPicture";
    Line(Canvas(), "After", {{-400, 0}, {400, 0}}, Stroke, 20);
    Draw();
    EXPECT_LE(At(Screen({0, 0, 0})).DistanceTo(Rgb::Of(Stroke)), 2);
    EXPECT_LE(At(Screen({0, 150, 0})).DistanceTo(Rgb::Of(Background)), 1);
}

}  // namespace
}  // namespace unbroken::testing

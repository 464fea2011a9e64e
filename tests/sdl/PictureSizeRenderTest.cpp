// A picture whose SVG size cannot be read is refused with a message and left out of the frame;
// everything else on the screen is drawn as before.
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/ui/Image.h"
#include "sdl/RenderFixture.h"
#include "support/TestFolder.h"

namespace unbroken::testing {
namespace {

TEST_F(RenderTest, APictureWithAnUnreadableSizeIsLeftOutAndTheRestIsDrawn) {
    const auto folder = FreshTestFolder("picture-size");
    std::filesystem::create_directories(folder / "UI");
    // Black squares, whose sizes read "10", "." and 43 digits.
    for (const auto& [name, width] :
         {std::pair{"Good", "10"}, std::pair{"Dot", "."},
          std::pair{"Long", "9999999999999999999999999999999999999999999"}})
        std::ofstream(folder / "UI" / (std::string(name) + ".svg"))
            << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width
            << "\" height=\"10\" viewBox=\"0 0 10 10\"><rect width=\"10\" height=\"10\" "
               "fill=\"#000\"/></svg>\n";
    const std::string previousRoot = engine::Resources::Root();
    engine::Resources::SetRoot(folder.string());

    const auto place = [&](const char* name, engine::Vec2 at, const std::string& sprite,
                           engine::Color color) {
        auto& node = Canvas().AddChild(name);
        node.SetSize({200, 200});
        node.rect().anchoredPosition = at;
        auto& image = node.AddComponent<engine::Image>();
        image.sprite = sprite;
        image.color = color;
    };
    place("Dot", {-150, 300}, "UI/Dot", engine::Color::White());
    place("Long", {150, 300}, "UI/Long", engine::Color::White());
    place("Good", {0, 0}, "UI/Good", engine::Color::White());
    const engine::Color panel{0.2f, 0.6f, 0.4f, 1};
    place("Panel", {0, -300}, "", panel);

    engine::LogCapture log;
    ASSERT_NO_THROW(Draw());
    engine::Resources::SetRoot(previousRoot);
    EXPECT_TRUE(log.ContainsError("Dot.svg: its width and height \".\" \"10\" is not a size"));
    EXPECT_TRUE(log.ContainsError("Long.svg: its width and height"));
    // The canvas is half the reference size: 300 units are 150 pixels.
    EXPECT_EQ(At(Width / 2, Height / 2 - 150).DistanceTo(Rgb::Of(panel)), 0)
        << "the rest of the frame is drawn";
    EXPECT_LE(At(Width / 2, Height / 2).DistanceTo(Rgb{0, 0, 0}), 1) << "a sound picture is drawn";
    for (const int x : {Width / 2 - 75, Width / 2 + 75})
        EXPECT_LE(At(x, Height / 2 + 150).DistanceTo(Rgb::Of(Background)), 1)
            << "a refused picture leaves the screen below it as it was";
}

}  // namespace
}  // namespace unbroken::testing

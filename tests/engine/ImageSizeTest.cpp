// A picture's own size from its SVG attributes: sizes that read, pictures that give none, and
// sizes that are not numbers a float holds, which are refused with the reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Resources.h"
#include "support/TestFolder.h"

namespace unbroken::testing {
namespace {

// Writes one small SVG per row into a fresh folder, points the resource root there and reads the
// picture by name. The detailed read must tell three outcomes apart: a size, no size, and no size
// with a reason. The plain size query must agree on whether there is one.
TEST(SvgImageSize, ReadsSizesAndRefusesWhatIsNotOne) {
    // About 1e43, well beyond the largest float of roughly 3.4e38.
    const std::string fortyThreeDigits(43, '9');
    struct Case {
        const char* name;
        std::string svgTag;
        bool sized;
        engine::Vec2 size;
        bool refused;
    };
    const Case cases[] = {
        {"width and height", R"(<svg width="120" height="80.5">)", true, {120, 80.5f}, false},
        {"units after the number", R"(<svg width="64px" height="32px">)", true, {64, 32}, false},
        {"view box", R"(<svg viewBox="0 0 300 150">)", true, {300, 150}, false},
        {"no size at all", "<svg>", false, {}, false},
        {"a lone dot", R"(<svg width="." height="10">)", false, {}, true},
        {"two dots", R"(<svg width="1.2.3" height="10">)", false, {}, true},
        {"43 digits", "<svg width=\"" + fortyThreeDigits + "\" height=\"10\">", false, {}, true},
        {"a view box of dots", R"(<svg viewBox="0 0 . 5">)", false, {}, true},
        {"a view box of 43 digits",
         "<svg viewBox=\"0 0 5 " + fortyThreeDigits + "\">",
         false,
         {},
         true},
    };
    const auto folder = FreshTestFolder("image-size");
    // The root is shared static state, so it is put back after the loop for the tests that follow.
    const std::string previousRoot = engine::Resources::Root();
    engine::Resources::SetRoot(folder.string());
    for (const Case& c : cases) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the read below. Truncating drops the previous row's text.
        std::ofstream(folder / "Picture.svg", std::ios::trunc)
            << c.svgTag << "<rect width=\"1\" height=\"1\"/></svg>\n";
        engine::Resources::ImageSizeRead read;
        ASSERT_NO_THROW(read = engine::Resources::ReadImageSize("Picture")) << c.name;
        EXPECT_EQ(read.size.has_value(), c.sized) << c.name;
        if (c.sized && read.size) {
            EXPECT_EQ(*read.size, c.size) << c.name;
        }
        // A missing size alone is no error: the bare svg tag gives neither size nor reason, while
        // the lone dot must give a reason.
        EXPECT_EQ(!read.error.empty(), c.refused) << c.name << ": " << read.error;
        EXPECT_EQ(engine::Resources::ImageSize("Picture").has_value(), c.sized) << c.name;
    }
    engine::Resources::SetRoot(previousRoot);
}

}  // namespace
}  // namespace unbroken::testing

// The rank-up card and the rank badge as a player sees them, in a 540 x 960 window through the
// binary: the confetti bursts from behind the card and never covers it or its OK button, and
// the badge beside the completion bar is drawn at a readable size.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "look/LookSupport.h"
#include "services/Theme.h"
#include "support/RunBinary.h"
#include "support/ScriptSteps.h"

namespace unbroken::testing {
namespace {

const std::string Game = GameWindowPath;
const std::string Card = Game + "/IQLevelPopup/PopUp/Card";
constexpr int Width = 540, Height = 960;
constexpr double Scale = Width / 1080.0;  // pixels per world unit

struct PixelBox {
    int x0, y0, x1, y1;  // screenshot pixels, y down
};

// A node's rectangle of the dump as screenshot pixels, shrunk by `inset` pixels.
PixelBox BoxOf(const nlohmann::json& dump, const std::string& path, int inset = 0) {
    const auto* node = FindNode(dump["scene"], path);
    if (!node || !node->contains("rect")) return {0, 0, -1, -1};
    const auto& r = (*node)["rect"];
    const double x = r[0].get<double>(), y = r[1].get<double>(), w = r[2].get<double>(),
                 h = r[3].get<double>();
    return {static_cast<int>(Width / 2.0 + x * Scale) + inset,
            static_cast<int>(Height / 2.0 - (y + h) * Scale) + inset,
            static_cast<int>(Width / 2.0 + (x + w) * Scale) - inset,
            static_cast<int>(Height / 2.0 - y * Scale) - inset};
}

int Distance(Srgb a, Srgb b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

class RankUpLook : public ::testing::Test {
  protected:
    // A play order whose second rank comes with the first completed level, so the first win
    // opens the rank-up card.
    void SetUp() override {
        assets = CopyOfAssets(dir.File("assets"));
        const std::string ranks = assets + "/Settings/IQLevelSettings.json";
        nlohmann::json table = ReadJson(ranks);
        table["data"][1]["requirementLevelNumber"] = 2;
        std::ofstream(ranks) << table.dump();
    }
    // Wins the first level and waits `after` seconds once the card is up; then, when `closeCard`,
    // closes it. The dump and the screenshot are read back.
    void Play(double after, bool closeCard) {
        const std::string data = dir.File("data" + std::to_string(runs++));
        nlohmann::json steps = EnterGameSteps();
        steps.push_back(DragStep(TracedSolutionPath(LevelOrders().at(0))));
        steps.push_back({{"waitFor", Card + "/OkButton"}, {"timeout", 10}});
        steps.push_back(WaitStep(after));
        if (closeCard) {
            steps.push_back(TapStep(Card + "/OkButton"));
            steps.push_back(WaitStep(1));
        }
        std::ofstream(dir.File("script.json")) << nlohmann::json{{"steps", steps}}.dump();
        const auto run = RunGame({"--headless", "--size", "540x960", "--assets", assets,
                                  "--data-dir", data, "--script", dir.File("script.json"), "--dump",
                                  dir.File("dump.json"), "--screenshot", dir.File("shot.png")});
        ASSERT_EQ(run.status, 0) << run.output;
        dump = ReadJson(dir.File("dump.json"));
        picture = std::make_unique<Picture>(IMG_Load(dir.File("shot.png").c_str()));
        ASSERT_TRUE(picture->ok()) << IMG_GetError();
    }

    TempDir dir;
    std::string assets;
    nlohmann::json dump;
    std::unique_ptr<Picture> picture;
    int runs = 0;
};

TEST_F(RankUpLook, ConfettiNeverCoversTheCardOrItsButton) {
    const ThemePalette& theme = Theme::Light;
    // Confetti of the colours the card does not use, over its lower half, while the pieces
    // thrown up are falling again.
    for (const double after : {0.3, 0.9, 1.2}) {
        SCOPED_TRACE("at " + std::to_string(after) + " s");
        Play(after, false);
        const PixelBox ok = BoxOf(dump, Card + "/OkButton", 4);
        const PixelBox card = BoxOf(dump, Card, 12);
        ASSERT_LT(ok.x0, ok.x1);
        int pieces = 0;
        for (int y = ok.y0 - 60; y <= card.y1; ++y)
            for (int x = card.x0; x <= card.x1; ++x)
                for (const Srgb c : {Of(theme.complete), Of(theme.key), Of(theme.error)})
                    pieces += Distance(picture->AtPixel(x, y), c) <= 24;
        EXPECT_EQ(pieces, 0) << "confetti over the card";
    }
}

TEST_F(RankUpLook, TheRankBadgeIsReadableInASmallWindow) {
    Play(0.3, true);
    const PixelBox badge = BoxOf(dump, Game + "/CompletePanel/IQBar/Badge");
    ASSERT_LT(badge.x0, badge.x1) << "no badge";
    // The star's drawn height, from its pixels of the key colour.
    int top = Height, bottom = -1;
    for (int y = badge.y0; y <= badge.y1; ++y)
        for (int x = badge.x0; x <= badge.x1; ++x)
            if (Distance(picture->AtPixel(x, y), Of(Theme::Light.key)) <= 30)
                top = std::min(top, y), bottom = std::max(bottom, y);
    ASSERT_GE(bottom, top) << "no star drawn in the badge";
    EXPECT_GE(bottom - top + 1, 24) << "the star is " << bottom - top + 1 << " pixels high";
    const auto* number = FindNode(dump["scene"], Game + "/CompletePanel/IQBar/Badge/Number");
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->value("text", ""), "IQ 2");
}

}  // namespace
}  // namespace unbroken::testing

// The shop after "Remove ads" was bought, through the binary: its row goes and the rows below
// close up, both at once in the shop it was bought from and in a later run's shop.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/RunBinary.h"
#include "support/ScriptSteps.h"

namespace unbroken::testing {
namespace {

constexpr const char* Menu = "Game/Canvas/Screens/MenuWindow";
const std::string Content = std::string(Menu) + "/Shop/Scroller/Content/[Item] ";

nlohmann::json BuySteps() {
    nlohmann::json steps = EnterGameSteps();
    steps.push_back(TapStep(std::string(GameWindowPath) + "/TopPanel/MenuButton"));
    steps.push_back(WaitStep(1));
    steps.push_back(TapStep(std::string(Menu) + "/Buttons/ShopButton"));
    steps.push_back(WaitStep(0.5));
    steps.push_back(TapStep(Content + "0/PaidStroke"));
    steps.push_back(TapStep("DontDestroyOnLoad/Services/StoreOverlay/Card/BuyButton"));
    steps.push_back(WaitStep(1));
    return steps;
}

nlohmann::json RunShop(const TempDir& dir, const nlohmann::json& steps) {
    std::ofstream(dir.File("script.json")) << nlohmann::json{{"steps", steps}}.dump();
    const auto run = RunGame({"--headless", "--data-dir", dir.File("data"), "--script",
                              dir.File("script.json"), "--dump", dir.File("dump.json")});
    EXPECT_EQ(run.status, 0) << run.output;
    return ReadJson(dir.File("dump.json"));
}

bool Active(const nlohmann::json& dump, const std::string& path) {
    const auto* node = FindNode(dump["scene"], path);
    return node && node->value("activeInHierarchy", false);
}

// The shop's first row is the video row, drawn at the top of the list: no empty slot above it.
void ExpectNoHole(const nlohmann::json& dump) {
    ASSERT_TRUE(Active(dump, std::string(Menu) + "/Shop")) << "the shop is not open";
    ASSERT_TRUE(Active(dump, Content + "0")) << "the first row is an empty slot";
    EXPECT_TRUE(Active(dump, Content + "0/FreeStroke"));
    EXPECT_FALSE(Active(dump, Content + "0/PaidStroke"));
    EXPECT_FALSE(Active(dump, Content + "1")) << "a row past the last";
    const auto* content = FindNode(dump["scene"], std::string(Menu) + "/Shop/Scroller/Content");
    const auto* row = FindNode(dump["scene"], Content + "0");
    ASSERT_TRUE(content && row);
    const auto& c = (*content)["rect"];
    const auto& r = (*row)["rect"];
    EXPECT_NEAR(r[1].get<double>() + r[3].get<double>(), c[1].get<double>() + c[3].get<double>(),
                1);
}

TEST(ShopAfterPurchase, TheNoAdsRowGoesWithoutLeavingAHole) {
    TempDir dir;
    const auto dump = RunShop(dir, BuySteps());
    ASSERT_EQ(dump["profile"]["User"][0]["disableAds"], true);
    ExpectNoHole(dump);
}

TEST(ShopAfterPurchase, ALaterRunsShopHasNoHoleEither) {
    TempDir dir;
    ASSERT_EQ(RunShop(dir, BuySteps())["profile"]["User"][0]["disableAds"], true);
    const auto dump = RunShop(
        dir,
        nlohmann::json::array({TapStep(std::string(Menu) + "/Buttons/ShopButton"), WaitStep(0.5)}));
    ExpectNoHole(dump);
}

}  // namespace
}  // namespace unbroken::testing

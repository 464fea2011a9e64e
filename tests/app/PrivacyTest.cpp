// The device id keys the profile's hashes and identifies the player: the game never logs it,
// not even in the support link it builds around it.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/RunBinary.h"

using unbroken::testing::RunGame;
using unbroken::testing::TempDir;

TEST(Privacy, ContactLinkIsLoggedWithoutTheDeviceId) {
    TempDir dir;
    std::ofstream(dir.File("script.json")) << R"({"steps": [
        {"tap": "Game/Canvas/Screens/MenuWindow/DailyReward/Card/CollectButton"},
        {"tap": "Game/Canvas/Screens/GameWindow/TopPanel/SettingsButton"},
        {"wait": 1},
        {"tap": "Game/Canvas/Screens/SettingsWindow/ContactButton"},
        {"frames": 2}]})";
    const auto run = RunGame(
        {"--headless", "--data-dir", dir.File("data"), "--script", dir.File("script.json")});
    ASSERT_EQ(run.status, 0) << run.output;
    std::string id;
    std::ifstream(dir.File("data/device_id")) >> id;
    ASSERT_GE(id.size(), 16u);
    EXPECT_NE(run.output.find("ContactUsmailto:"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("device%20[redacted]"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find(id), std::string::npos) << run.output;
}

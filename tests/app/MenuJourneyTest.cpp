// The menu through the binary: a new player's first seconds (day one's reward, then the first
// level), and every menu button opening its screen and closing it again in one scripted run.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/RunBinary.h"

using nlohmann::json;
using namespace unbroken::testing;

namespace {

constexpr const char* Menu = "Game/Canvas/Screens/MenuWindow";
constexpr const char* Game = "Game/Canvas/Screens/GameWindow";

json ReadJson(const std::string& file) {
    std::ifstream in(file);
    return json::parse(in);
}

const json* FindNode(const json& node, const std::string& path) {
    if (node.value("path", "") == path) return &node;
    if (!node.contains("children")) return nullptr;
    for (const auto& child : node["children"])
        if (const json* found = FindNode(child, path)) return found;
    return nullptr;
}

bool ActiveIn(const json& dump, const std::string& path) {
    const json* node = FindNode(dump["scene"], path);
    return node && (*node)["activeInHierarchy"].get<bool>();
}

std::string Path(const char* root, const std::string& rest) {
    return std::string(root) + "/" + rest;
}

json Tap(const std::string& path) {
    return {{"tap", path}, {"timeout", 5}};
}

json WaitFor(const std::string& path) {
    return {{"waitFor", path}, {"timeout", 3}};
}

RunResult RunScript(const TempDir& dir, const json& steps) {
    std::ofstream(dir.File("script.json")) << json{{"steps", steps}}.dump(1);
    return RunGame({"--headless", "--data-dir", dir.File("data"), "--script",
                    dir.File("script.json"), "--dump", dir.File("dump.json")});
}

std::string Tail(const std::string& output) {
    return output.substr(output.size() > 3000 ? output.size() - 3000 : 0);
}

// A menu button, the screen or panel it opens, and the control that closes that again.
struct MenuButtonCase {
    std::string button;
    std::string opens;
    std::string closeWith;
};

}  // namespace

TEST(MenuJourney, ANewPlayerIsOfferedDayOneAndGoesFromItIntoTheFirstLevel) {
    TempDir dir;
    const json steps = json::array({WaitFor(Path(Menu, "DailyReward")),
                                    Tap(Path(Menu, "DailyReward/Card/CollectButton")),
                                    WaitFor(Path(Game, "LevelContainer")), json{{"wait", 1.5}}});
    const auto run = RunScript(dir, steps);
    ASSERT_EQ(run.status, 0) << Tail(run.output);
    const json dump = ReadJson(dir.File("dump.json"));
    EXPECT_FALSE(ActiveIn(dump, Menu));
    EXPECT_TRUE(ActiveIn(dump, Game));
    const json& user = dump["profile"]["User"][0];
    EXPECT_EQ(user["dailyRewardIndex"], 1);
    EXPECT_EQ(user["lastLoadedLevel"], 1);
    EXPECT_NE(run.output.find("Load level Level"), std::string::npos);
}

TEST(MenuJourney, EveryMenuButtonOpensItsScreenAndTheScreenClosesBackToTheMenu) {
    const std::vector<MenuButtonCase> cases = {
        {"Buttons/LevelsButton", Path(Menu, "LevelList"),
         Path(Menu, "LevelList/Header/CloseButton")},
        {"Buttons/RanksButton", Path(Menu, "IQLevelList"),
         Path(Menu, "IQLevelList/Header/CloseButton")},
        {"Buttons/ShopButton", Path(Menu, "Shop"), Path(Menu, "Shop/Header/CloseButton")},
        {"TopPanel/SettingsButton", "Game/Canvas/Screens/SettingsWindow",
         "Game/Canvas/Screens/SettingsWindow/BackButton"},
        // Last: closing it takes a player who has completed no level into the game.
        {"TopPanel/DailyRewardButton", Path(Menu, "DailyReward"),
         Path(Menu, "DailyReward/Card/CloseButton")},
    };
    // Day one's reward is collected first; the home button of the game screen leads back.
    json steps = json::array({Tap(Path(Menu, "DailyReward/Card/CollectButton")),
                              WaitFor(Path(Game, "LevelContainer")),
                              Tap(Path(Game, "TopPanel/MenuButton")), WaitFor(Menu)});
    // A tap waits until nothing covers its button, so each next tap also proves that the
    // screen before it has closed.
    for (const auto& c : cases) {
        steps.push_back(Tap(Path(Menu, c.button)));
        steps.push_back(WaitFor(c.opens));
        steps.push_back(json{{"wait", 0.3}});
        steps.push_back(Tap(c.closeWith));
    }
    // Closing the daily reward took this new player (no level completed) into the game; the
    // play button does the same for anyone.
    steps.push_back(WaitFor(Path(Game, "LevelContainer")));
    steps.push_back(Tap(Path(Game, "TopPanel/MenuButton")));
    steps.push_back(Tap(Path(Menu, "PlayButton")));
    steps.push_back(WaitFor(Path(Game, "LevelContainer")));
    TempDir dir;
    const auto run = RunScript(dir, steps);
    ASSERT_EQ(run.status, 0) << Tail(run.output);
    const json dump = ReadJson(dir.File("dump.json"));
    EXPECT_TRUE(ActiveIn(dump, Game));
    EXPECT_FALSE(ActiveIn(dump, Menu));
    for (const auto& c : cases) {
        const json* panel = FindNode(dump["scene"], c.opens);
        ASSERT_NE(panel, nullptr) << c.opens;
        EXPECT_FALSE((*panel)["active"].get<bool>()) << c.opens << " stayed open";
    }
}

// A later launch opens on the menu with no level loaded yet; its level list must still open
// at the player's position, not at level 1.
TEST(MenuJourney, TheLevelListOfANewLaunchOpensAtThePlayersPosition) {
    TempDir dir;
    const auto played = RunGame({"--headless", "--data-dir", dir.File("data"), "--autoplay", "40"});
    ASSERT_EQ(played.status, 0) << Tail(played.output);
    const json steps = json::array({WaitFor(Path(Menu, "Buttons/LevelsButton")),
                                    Tap(Path(Menu, "Buttons/LevelsButton")),
                                    WaitFor(Path(Menu, "LevelList")), json{{"wait", 0.5}}});
    const auto run = RunScript(dir, steps);
    ASSERT_EQ(run.status, 0) << Tail(run.output);
    const json dump = ReadJson(dir.File("dump.json"));
    const int position = dump["profile"]["User"][0]["lastLoadedLevel"].get<int>();
    ASSERT_GE(position, 40);
    const std::string content = Path(Menu, "LevelList/Scroller/Content/[Level] ");
    // Two levels a row, the player's at the top of the view.
    const json* row = FindNode(dump["scene"], content + std::to_string((position - 1) / 2));
    ASSERT_NE(row, nullptr) << "the row of level " << position << " is not in view";
    EXPECT_TRUE((*row)["activeInHierarchy"].get<bool>());
    const json* view = FindNode(dump["scene"], Path(Menu, "LevelList/Scroller"));
    ASSERT_NE(view, nullptr);
    const auto& r = (*row)["rect"];
    const auto& v = (*view)["rect"];
    EXPECT_GE(r[1].get<float>(), v[1].get<float>());
    EXPECT_LE(r[1].get<float>() + r[3].get<float>(), v[1].get<float>() + v[3].get<float>() + 1);
    const json* first = FindNode(dump["scene"], content + "0");
    EXPECT_TRUE(!first || !(*first)["activeInHierarchy"].get<bool>())
        << "the list opened at level 1";
}

TEST(MenuJourney, TheBackActionClosesWhatIsOnTopOnEveryScreen) {
    const json back = {{"back", true}};
    const json steps = json::array(
        {// The panel that hands out day one's keys waits for its answer.
         WaitFor(Path(Menu, "DailyReward")), back, WaitFor(Path(Menu, "DailyReward")),
         Tap(Path(Menu, "DailyReward/Card/CollectButton")), WaitFor(Path(Game, "LevelContainer")),
         // The game screen's level list and each prompt over the level close, the game screen
         // staying (the next tap on it reaches its button); then it gives way to the menu.
         Tap(Path(Game, "TopPanel/LevelListButton")), WaitFor(Path(Game, "LevelList")), back,
         Tap(Path(Game, "BottomBar/SkipButton")), WaitFor(Path(Game, "SkipLevel")), back,
         Tap(Path(Game, "TopPanel/KeyCounter")), WaitFor(Path(Game, "GetMoreKeys")), back,
         Tap(Path(Game, "TopPanel/ResetButton")), back, WaitFor(Menu),
         // Each menu panel closes: the next tap on the menu reaches its button again.
         Tap(Path(Menu, "Buttons/ShopButton")), WaitFor(Path(Menu, "Shop")), back,
         Tap(Path(Menu, "Buttons/RanksButton")), WaitFor(Path(Menu, "IQLevelList")), back,
         Tap(Path(Menu, "Buttons/LevelsButton")), WaitFor(Path(Menu, "LevelList")), back,
         // Settings go back to the menu they came from.
         Tap(Path(Menu, "TopPanel/SettingsButton")), WaitFor("Game/Canvas/Screens/SettingsWindow"),
         back, WaitFor(Menu), Tap(Path(Menu, "Buttons/ShopButton")), back, json{{"frames", 2}}});
    TempDir dir;
    const auto run = RunScript(dir, steps);
    ASSERT_EQ(run.status, 0) << Tail(run.output);
    const json dump = ReadJson(dir.File("dump.json"));
    EXPECT_TRUE(ActiveIn(dump, Menu));
    for (const char* panel : {"Shop", "IQLevelList", "LevelList", "DailyReward"})
        EXPECT_FALSE(ActiveIn(dump, Path(Menu, panel))) << panel;
    for (const char* prompt : {"LevelList", "SkipLevel", "GetMoreKeys"}) {
        const json* node = FindNode(dump["scene"], Path(Game, prompt));
        ASSERT_NE(node, nullptr) << prompt;
        EXPECT_FALSE((*node)["active"].get<bool>()) << prompt << " stayed open";
    }
    EXPECT_FALSE(ActiveIn(dump, "Game/Canvas/Screens/SettingsWindow"));
}

// Pieces of automation scripts and readers of what the game binary leaves behind (the scene
// dump, the event files), shared by the tests that drive the binary.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/RunBinary.h"

namespace unbroken::testing {

// The game screen's node path, the first part of most paths a script taps.
inline constexpr const char* GameWindowPath = "Game/Canvas/Screens/GameWindow";
// The close button of the local ad network's overlay.
inline constexpr const char* AdClosePath = "DontDestroyOnLoad/Services/AdOverlay/CloseButton";
// Where the game screen places a level's origin, in world units.
inline constexpr float LevelContainerY = -40;

nlohmann::json ReadJson(const std::string& file);
// Each line of a JSON-lines file.
std::vector<nlohmann::json> ReadJsonLines(const std::string& file);
// The shipped play order.
std::vector<int> LevelOrders();
// A copy of the shipped assets in `folder`, for a test to change; returns its path.
std::string CopyOfAssets(const std::string& folder);
// A copy of the shipped assets in `folder` whose play order is `orders`; returns its path.
std::string AssetsPlaying(const std::string& folder, const std::vector<int>& orders);

// The world points of a shipped level's own solution, from its template file.
nlohmann::json SolutionPath(int levelNumber);
// The same solution traced along its lines, arcs included, a point every `spacing` world units,
// as the game screen places the level.
nlohmann::json TracedSolutionPath(int levelNumber, float spacing = 8);
// The same for a level file given whole (a figure from a share code).
nlohmann::json TracedLevelPath(const nlohmann::json& level, float spacing = 8);

// A new player's way into the first level: day one's reward on the menu is collected, which
// takes a player without completed levels into the game; the steps wait until its keys landed.
nlohmann::json EnterGameSteps();
// A new player's first session in the game binary on `dataDir`: the script of EnterGameSteps,
// written to `scriptFile`, then two seconds more. The runs after it open on the menu, whose day is
// done. `extra` arguments go to the same run (a screenshot, say).
RunResult EnterGameOnce(const std::string& dataDir, const std::string& scriptFile,
                        const std::vector<std::string>& extra = {});

nlohmann::json TapStep(const std::string& path, bool optional = false, double timeout = 10);
nlohmann::json DragStep(const nlohmann::json& worldPoints, double speed = 900);
nlohmann::json WaitStep(double seconds);

// The node of a scene dump at a path, or null.
const nlohmann::json* FindNode(const nlohmann::json& node, const std::string& path);

}  // namespace unbroken::testing

// The game screen's widgets for hints, keys, skips, mistakes and lives: the hint button's badge,
// the hint dots and the tutorial hand, the skip confirmation and the offers, the flying key, the
// error markers, the hearts and the completion banner.
#pragma once

#include <string>

#include "engine/Node.h"
#include "screens/GameWindowWidgets.h"

namespace unbroken {

class GameWindow;
class GameWindowAnimation;

// Template names registered by BuildGameWidgets.
inline constexpr const char* HintPointTemplate = "HintPoint";
inline constexpr const char* TutorialHandTemplate = "TutorialHand";
inline constexpr const char* ErrorMarkerTemplate = "ErrorMarker";
// The clips the error marker and the completion banner play (assets/Animations/).
inline constexpr const char* ErrorMarkerClip = "Animations/ErrorMarker";
inline constexpr const char* PreCompleteClip = "Animations/PreComplete";

// Adds the widgets to the game screen's node and wires them to the screen; returns the pop-ups
// for the screen to hold. Expects the top panel, the bottom bar, the hearts and the completion
// panel to be built already; popups are added on top of what exists, so call it before the
// white cover is added.
GamePopups BuildGameWidgets(engine::Node& screen, GameWindow& game);

// A flying key: the hidden key picture "FlyKey" under `screen` and its animation on `host`,
// landing on the node at `targetPath` below `screen`.
GameWindowAnimation& BuildFlyingKey(engine::Node& screen, engine::Node& host,
                                    const std::string& targetPath);

}  // namespace unbroken

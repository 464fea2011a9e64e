// The game screen's widget references, one small group per widget, each returned by the
// widget's builder in the scene assembly and held by the game screen as a whole.
#pragma once

#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace unbroken {

// The bar along the top: level caption and number, the key counter and the two right buttons.
struct GameTopPanel {
    engine::Ref<engine::GraphicRaycaster> topPanelGraphicRaycaster;
    engine::Ref<engine::Text> currentLongLevelText;
    engine::Ref<engine::Text> currentLevelText;
    engine::Ref<engine::Text> keyCountText;
    engine::Ref<engine::Node> buttonSettings;
    engine::Ref<engine::Node> buttonDisableAds;
};

// The hint button and its three looks: a hint running, none running, the advertisement badge.
struct HintButtonLooks {
    engine::Ref<engine::Node> hintButton;
    engine::Ref<engine::Node> hintButtonEnabled;
    engine::Ref<engine::Node> hintButtonDisabled;
    engine::Ref<engine::Node> hintButtonAdsIcon;
};

}  // namespace unbroken

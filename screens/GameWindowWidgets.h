// The game screen's widget references, one small group per widget, each returned by the
// widget's builder in the scene assembly and held by the game screen as a whole.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace unbroken {

class HintWidget;
class NeedMoreKeysWidget;
class PreCompleteWidget;
class SkipLevelWidget;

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

// The hint trail's overlay and the tutorial's text, with the registered templates of the
// pointing hand and of one hint dot (carrying a HideAndDestroy).
struct HintOverlay {
    engine::Ref<engine::Node> hintLineObject;
    engine::Ref<engine::Node> tutorialText;
    std::string tutorialHand;
    std::string hintPoint;
};

// The IQ pieces; they run by themselves (the bar and the rank watcher follow the controller).
// The presenter and the rank pop-up are the menus' IQLevelPresenter and IQLevelPopup, held as
// components: no flow of the screen uses them, and the screens do not include the menus.
struct IQProgressWidgets {
    engine::Ref<engine::Node> iqBar;
    engine::Ref<engine::Component> iQLevelPresenter;
    engine::Ref<engine::Component> iQLevelResultPopUp;
};

// Where mistakes are marked: the container and the registered template of one marker (carrying
// an ErrorWidget).
struct ErrorMarkers {
    std::string errorWidget;
    engine::Ref<engine::Node> errorContainer;
    // The line under the figure that says briefly why the last mistake was one, and its fade.
    engine::Ref<engine::Text> reasonText;
    engine::Ref<engine::CanvasGroup> reasonGroup;
};

// The effects over the level: the glow under the finger, the shine and the celebration.
struct LevelEffects {
    engine::Ref<engine::CanvasGroup> underFingerCanvasGroup;
    engine::Ref<engine::CanvasGroup> shineCanvasGroup;
    engine::Ref<engine::Node> winnerParticleSystem;
};

// The panel shown over a completed level: its title, the next-level and watch-ad buttons, and
// the two places the buttons take when both show.
struct CompletePanel {
    engine::Ref<engine::Node> completeWidget;
    engine::Ref<engine::Text> currentWinLevelText;
    engine::Ref<engine::Node> buttonNextLevel;
    engine::Ref<engine::Node> buttonWatchAd;
    engine::Ref<engine::Node> leftButtonPosition;
    engine::Ref<engine::Node> rightButtonPosition;
    // The skip button, hidden while the panel shows: where the panel leaves it in view (small
    // and landscape windows) it would offer to skip a level already passed.
    engine::Ref<engine::Node> buttonSkip;
};

// The pop-ups over the level for keys, hints and skips, and the banner before completion.
struct GamePopups {
    engine::Ref<PreCompleteWidget> preCompleteWidget;
    engine::Ref<SkipLevelWidget> skipLevelWidget;
    engine::Ref<HintWidget> hintWidget;
    engine::Ref<HintWidget> bigPicHintWidget;
    engine::Ref<NeedMoreKeysWidget> needMoreKeysWidget;
    engine::Ref<NeedMoreKeysWidget> getMoreKeysWidget;
};

}  // namespace unbroken

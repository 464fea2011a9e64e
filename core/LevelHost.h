// What a level needs from the game around it, owned here so the puzzle core never includes the
// layers above it: the lives and the position in the play order, the reports of a mistake, a
// completion, a hint used and a level left, the top panel, and a small view of the hint overlay.
// The game controller is the host while it lives; without one (tools, core tests) a level plays
// with one life and reports to nobody.
#pragma once

#include <string>

#include "engine/Math.h"

namespace unbroken {

class BaseLevel;

// Why a stroke ended as a mistake: it arrived where it had no visit left or went along a segment
// twice, it had nowhere left to go before the figure was done, it crossed itself at a junction,
// or the finger came up in the middle of it.
enum class MistakeReason { LineTraced, DeadEnd, Crossing, FingerLifted };

// The part of the game screen a level's hint and final picture look at.
class LevelHintView {
  public:
    // The overlay that carries the hint trail, when the screen has one.
    virtual bool HasHintLine() const = 0;
    virtual bool HintLineShown() const = 0;
    virtual void HideHintLine() = 0;
    // A tutorial hint hides the button that asks for a hint.
    virtual void HideHintButton() = 0;
    virtual void ActivateHint() = 0;
    virtual void DeactivateHint() = 0;
    virtual void AddHintPoint(engine::Vec3 worldPoint) = 0;
    // The registered template of the pointing hand; empty when the screen has none.
    virtual std::string TutorialHandTemplate() const = 0;
    // Shows or hides the tutorial caption; `textId` names a lesson's own caption (empty: the
    // usual one).
    virtual void ShowTutorialText(bool shown, const std::string& textId) = 0;
    // The trail waits while the screen is hidden or the level list covers it.
    virtual bool HintPaused() const = 0;
    // The final picture is prepared once the screen's white cover has faded.
    virtual bool CoversLevel() const = 0;

  protected:
    ~LevelHintView() = default;
};

class LevelHost {
  public:
    // The host registered last and still registered, or null.
    static LevelHost* Current();
    // A host registers itself while it lives and leaves only its own registration; the host
    // registered before it is current again once it leaves.
    static void Register(LevelHost& host);
    static void Unregister(LevelHost& host);

    virtual int LifeCount() const = 0;
    // The level's position in the play order, from 1.
    virtual int CurrentLevelIndex() const = 0;
    virtual void ReportMistake(MistakeReason reason) = 0;
    virtual void ReportComplete() = 0;
    virtual void ReportHintUsed() = 0;
    // A level left unfinished when the application quits.
    virtual void ReportLeave() = 0;
    virtual void SetTopPanelActive(bool value) = 0;
    // Whether `level` is the one the game shows now (or no level is placed); a level replaced
    // in the session is destroyed after its successor has started.
    virtual bool IsShowing(const BaseLevel& level) const = 0;
    // The game screen's hint overlay, or null without one.
    virtual LevelHintView* HintView() = 0;

  protected:
    ~LevelHost() = default;
};

}  // namespace unbroken

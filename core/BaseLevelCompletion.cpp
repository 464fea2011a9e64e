// Completion: the plain check, the automatic finish after the finger is lifted, the switch to
// the final picture, the delayed report to the level host and the picture's preparation.
#include <algorithm>

#include "config/GameSettings.h"
#include "core/BaseLevel.h"
#include "core/ControlPoint.h"
#include "core/GameLine.h"
#include "core/LevelHost.h"
#include "core/LineDraw.h"
#include "core/TaskHost.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace unbroken {

bool BaseLevel::CheckForComplete() {
    // With the finger up, a figure that is nearly done can finish by itself. A plain point must
    // have no count left, while a junction may keep one: a junction at 1 passes, at 2 it blocks
    // the automatic finish.
    if (!_userTouch) {
        int unfinished = 0;
        for (ControlPoint* point : _controlPoints) {
            if (point->count >= 1 && point->maxCount < 2)
                ++unfinished;
            else if (point->count >= 2 && point->maxCount >= 2)
                ++unfinished;
        }
        if (unfinished == 0 && !_autoComplete && nextControlPoint) {
            const auto& near = nextControlPoint->nearControlPoints;
            const bool noneOwed = std::none_of(near.begin(), near.end(),
                                               [](ControlPoint* p) { return p->count > 0; });
            ControlPoint* junction = nullptr;
            for (ControlPoint* p : near)
                if (p->maxCount > 1) {
                    junction = p;
                    break;
                }
            // The automatic finish needs a next point whose neighbours have no count left, or one
            // with a junction beside it. The end position is the next point, or that junction
            // unless the stroke is already there. This call still returns false, as do later ones
            // while _autoComplete is set.
            if (noneOwed || junction) {
                _autoComplete = true;
                _endPosition = nextControlPoint->node().position();
                if (junction && junction != currentControlPoint)
                    _endPosition = junction->node().position();
            }
            return false;
        }
    }
    if (_autoComplete) return false;
    for (ControlPoint* point : _controlPoints) {
        if (point->count < 1) continue;
        // The one remainder allowed is a junction with a single count left that is not the next
        // point; any other point with a count means the level is unfinished.
        if (point->maxCount < 2 || point->count != 1 || point == nextControlPoint) return false;
    }
    needUntouch = true;
    OnComplete();
    return true;
}

void BaseLevel::OnComplete() {
    // A second call must stop here, or the image would be enlarged again and the completion
    // reported twice.
    if (complete) return;
    engine::Log::Info("Level Complete");
    complete = true;
    if (image) {
        image->SetParent(&node());
        image->SetAsLastSibling();
        // With a lineCompleteThickness of 10 the factor is 1.009765625, so the image grows by
        // about one percent.
        image->localScale = image->localScale *
                            (1 + GameSettings::Instance().lineCompleteThickness * 0.0009765625f);
        // The image's own picture is turned off because its child "FinalPicture" shows the
        // outlined version; activating the image below reveals that child.
        if (auto* picture = image->GetComponent<engine::Image>()) picture->SetEnabled(false);
    }
    for (GameLine* line : _gameLines) line->node().SetActive(false);
    for (GameLine* line : _fakeGameLines) line->node().SetActive(false);
    if (pointDots) pointDots->SetActive(false);
    if (lineDraw) lineDraw->Clear(true);
    if (image) image->SetActive(true);
    TaskHost(*this).StartTask(CompleteWithDelay());
}

engine::Task BaseLevel::CompleteWithDelay() {
    co_await engine::NextFrame();
    // The host is looked up after the wait, so one that went away during that frame is not used;
    // without a host nothing is reported.
    if (LevelHost* host = LevelHost::Current()) host->ReportComplete();
}

// Prepares the final picture once no screen covers the level; a missing host or screen counts as
// uncovered. The material and texture belong to the shared settings, so each level must write its
// own thickness and sprite into them.
engine::Task BaseLevel::WaitGameWindowAndGenerate() {
    auto covered = [] {
        LevelHost* host = LevelHost::Current();
        LevelHintView* screen = host ? host->HintView() : nullptr;
        return screen && screen->CoversLevel();
    };
    while (covered()) co_await engine::NextFrame();
    co_await engine::NextFrame();
    // The image may have gone during the wait. Leaving _finalGenerated false does not hold up a
    // tutorial hint, which also stops waiting when there is no image.
    if (!image) co_return;

    const GameSettings& settings = GameSettings::Instance();
    auto* picture = image->GetComponent<engine::Image>();
    const float rootScale = node().localScale.x != 0 ? node().localScale.x : 1;
    // Dividing by the level's scale keeps the outline's width independent of it: a setting of 10
    // gives 5 at scale 1 and 10 at scale 0.5. A zero scale is treated as 1.
    const float thickness = settings.lineCompleteThickness * 0.5f / rootScale;
    if (picture && settings.outlineMat) {
        picture->material = settings.outlineMat;
        settings.outlineMat->SetFloat("_Thickness", thickness);
    }
    if (auto texture = settings.finalTexture) {
        // The texture is updated twice, and the order matters: first with initMat and no source
        // image, then with outlineMat and the level's sprite.
        texture->material = settings.initMat;
        if (settings.initMat) settings.initMat->mainTexture = nullptr;
        texture->Initialize();
        texture->Update();
        texture->material = settings.outlineMat;
        if (settings.outlineMat) {
            settings.outlineMat->SetFloat("_Thickness", thickness);
            settings.outlineMat->mainTexture = nullptr;
            settings.outlineMat->mainTextureImage = picture ? picture->sprite : std::string();
        }
        texture->Update();
        // Shown only once the level is complete; drawn ahead meanwhile, so the frame that
        // completes the level does not draw the whole outline.
        if (engine::Engine* engine = engine::Engine::Current()) engine->PrepareAhead(texture);

        engine::Node& shown = image->AddChild("FinalPicture");
        shown.SetLocalPosition({0, 0, 0});
        shown.localScale = {1, 1, 1};
        auto& raw = shown.AddComponent<engine::RawImage>();
        raw.texture = texture;
        // The picture lies over the level and must not catch touches.
        raw.raycastTarget = false;
        shown.SetSize({static_cast<float>(texture->width), static_cast<float>(texture->height)});
    }
    // Set even when there was no texture to prepare, because a tutorial hint waits for this flag
    // while the level has an image.
    _finalGenerated = true;
}

}  // namespace unbroken

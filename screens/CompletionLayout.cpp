// The completion layout: where the panel goes by the window's shape, and how the figure is fitted
// into the space the panel leaves.
#include "screens/CompletionLayout.h"

#include <algorithm>
#include <cmath>

#include "config/GameSettings.h"
#include "core/BaseLevel.h"
#include "core/ControlPoint.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "flow/GameController.h"

namespace unbroken {

using engine::Rect;
using engine::Vec3;

namespace {

// The node's rectangle in world units.
Rect WorldRect(const engine::Node& node) {
    const Rect r = node.LocalRect();
    const Vec3 a = node.TransformPoint({r.x, r.y, 0});
    const Vec3 b = node.TransformPoint({r.x + r.width, r.y + r.height, 0});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

bool Shown(const engine::Ref<engine::Node>& node) {
    return node && node->activeInHierarchy();
}

}  // namespace

Rect CompletionLayout::FigureBounds(const BaseLevel& level) {
    bool any = false;
    float left = 0, bottom = 0, right = 0, top = 0;
    for (const ControlPoint* point : level.controlPoints()) {
        const Vec3 p = point->node().position();
        left = any ? std::min(left, p.x) : p.x;
        right = any ? std::max(right, p.x) : p.x;
        bottom = any ? std::min(bottom, p.y) : p.y;
        top = any ? std::max(top, p.y) : p.y;
        any = true;
    }
    if (!any) return {};
    float scale = std::abs(level.node().lossyScale().x);
    // The final picture is drawn from a texture larger than the picture's box, so the finished
    // figure shows enlarged about the picture's centre.
    if (const engine::Node* picture = level.image.Get()) {
        const engine::Node* drawn = picture->Find("FinalPicture");
        const Rect box = WorldRect(*picture);
        if (drawn && drawn->activeInHierarchy() && box.width > 0) {
            const float k = WorldRect(*drawn).width / box.width;
            const float cx = box.x + box.width / 2, cy = box.y + box.height / 2;
            left = cx + (left - cx) * k;
            right = cx + (right - cx) * k;
            bottom = cy + (bottom - cy) * k;
            top = cy + (top - cy) * k;
            scale *= k;
        }
    }
    const GameSettings& settings = GameSettings::Instance();
    const float half =
        std::max(settings.lineThickness, settings.lineCompleteThickness) * 0.5f * scale;
    return {left - half, bottom - half, right - left + 2 * half, top - bottom + 2 * half};
}

void CompletionLayout::LateUpdate() {
    const GameController* controller = GameController::instance;
    const BaseLevel* level = controller ? controller->currentLevel.Get() : nullptr;
    if (level && level->complete && Shown(panel) && levelContainer) {
        Apply(*level);
    } else if (_applied) {
        Restore();
    }
}

void CompletionLayout::Apply(const BaseLevel& level) {
    auto save = [](const engine::Ref<engine::Node>& node, Placement& into) {
        if (node) into = {node->rect().anchoredPosition, node->localScale};
    };
    if (!_applied) {
        save(levelContainer, _container);
        save(shine, _shine);
        save(panel, _panel);
        save(completeBanner, _banner);
        save(celebration, _celebration);
        _applied = true;
    }
    // Lay out from the authored places every frame, so a window that changes shape is followed.
    Restore();
    _applied = true;

    const Rect screen = engine::Engine::Current()->camera.VisibleWorld();
    const Rect figure = FigureBounds(level);
    if (figure.width <= 0 && figure.height <= 0) return;
    Rect box = WorldRect(*panel);
    const float topLimit = (topPanel ? WorldRect(*topPanel).y : screen.y + screen.height) - margin;
    const float floor = screen.y + bottomClearance + margin;

    Rect space;
    const bool wide = screen.width >= figure.width + box.width + 4 * margin;
    if (wide) {
        // Beside the figure: the panel takes the right-hand side, centred in the height left
        // between the top panel and the bottom edge; the check mark goes above it.
        const float right = screen.x + screen.width - margin;
        const Vec3 centre{right - box.width / 2, (floor + topLimit) / 2, 0};
        panel->SetPosition(centre);
        box = WorldRect(*panel);
        if (completeBanner)
            completeBanner->SetPosition(
                {centre.x, box.y + box.height + margin + completeBanner->rect().sizeDelta.y / 2,
                 completeBanner->position().z});
        // The confetti keeps its height under the panel's top edge, as in a tall window.
        if (celebration) {
            const float belowTop = _panel.anchoredPosition.y + panel->rect().sizeDelta.y / 2 -
                                   _celebration.anchoredPosition.y;
            celebration->SetPosition(
                {centre.x, box.y + box.height - belowTop, celebration->position().z});
        }
        space = {screen.x + margin, floor, box.x - margin - (screen.x + margin), topLimit - floor};
    } else {
        // Above the panel, below the top panel and the check mark over the figure.
        float top = topLimit;
        // The check mark grows in; its full size is what the figure keeps clear of.
        if (Shown(completeBanner))
            top = std::min(top, completeBanner->position().y -
                                    completeBanner->rect().sizeDelta.y / 2 - margin);
        const float bottom = box.y + box.height + margin;
        space = {screen.x + margin, bottom, screen.width - 2 * margin, top - bottom};
    }
    if (space.width <= 0 || space.height <= 0) return;

    // Fit the figure's box into the space: shrink only when needed, then centre it there.
    const float fit = std::min({1.0f, space.width / std::max(figure.width, 1.0f),
                                space.height / std::max(figure.height, 1.0f)});
    const Vec3 figureCentre{figure.x + figure.width / 2, figure.y + figure.height / 2, 0};
    const Vec3 spaceCentre{space.x + space.width / 2, space.y + space.height / 2, 0};
    // A figure that fits as it is keeps its place along an axis where it already lies inside.
    Vec3 target = spaceCentre;
    if (fit >= 1) {
        if (figure.x >= space.x && figure.x + figure.width <= space.x + space.width)
            target.x = figureCentre.x;
        if (figure.y >= space.y && figure.y + figure.height <= space.y + space.height)
            target.y = figureCentre.y;
    }
    auto move = [&](const engine::Ref<engine::Node>& node) {
        if (!node) return;
        const Vec3 origin = node->position();
        const Vec3 shifted = target + (origin - figureCentre) * fit;
        node->SetPosition({shifted.x, shifted.y, origin.z});
        node->localScale = node->localScale * fit;
    };
    move(levelContainer);
    move(shine);
}

void CompletionLayout::Restore() {
    // The panel and the check mark only move; the check mark's own animation sets its scale.
    auto put = [](const engine::Ref<engine::Node>& node, const Placement& from, bool scaled) {
        if (!node) return;
        node->rect().anchoredPosition = from.anchoredPosition;
        if (scaled) node->localScale = from.scale;
    };
    if (!_applied) return;
    put(levelContainer, _container, true);
    put(shine, _shine, true);
    put(panel, _panel, false);
    put(completeBanner, _banner, false);
    put(celebration, _celebration, false);
    _applied = false;
}

}  // namespace unbroken

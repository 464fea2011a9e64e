// Why the last mistake was one (a line traced twice, a dead end, a crossing, a finger lifted),
// in the player's language, faded in under the figure and out again. The game screen and the
// figure screen show it alike.
#pragma once

#include "core/LevelHost.h"
#include "engine/Task.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace unbroken {

// The string id that tells the reason.
const char* MistakeReasonTextId(MistakeReason reason);

// Sets the reason's text and fades its group in, holds it long enough to read a few words and
// fades it out before the next try; the group ends hidden.
engine::Task ShowMistakeReasonNotice(engine::Text& text, engine::CanvasGroup& group,
                                     MistakeReason reason);

}  // namespace unbroken

// The figures screens, built hidden under the screens node: the figures screen (the day's
// figure, pasting a code, the editor, the kept figures) and the screen a figure is played on.
#pragma once

#include "engine/Node.h"

namespace unbroken {

class FiguresWindow;
class FigurePlayWindow;
class FigureEditorWindow;

struct FigureScreens {
    FiguresWindow* figures = nullptr;
    FigurePlayWindow* play = nullptr;
    FigureEditorWindow* editor = nullptr;
};

FigureScreens BuildFigureScreens(engine::Node& screens);

}  // namespace unbroken

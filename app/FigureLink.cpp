// The first frame after every Start: the window manager has shown its first screen.
#include "app/FigureLink.h"

#include "engine/Node.h"
#include "menus/FiguresWindow.h"

namespace unbroken {

void FigureLink::Update() {
    const std::string code = FiguresWindow::TakeStartCode();
    if (!code.empty() && figures) figures->Import(code);
    SetEnabled(false);
}

}  // namespace unbroken

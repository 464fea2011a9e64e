// Opens the figure the game was started with (a #f= link on the web page, --figure on the
// desktop) once the screens have started, over the first screen.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "menus/FiguresWindow.h"

namespace unbroken {

class FigureLink : public engine::Component {
  public:
    engine::Ref<FiguresWindow> figures;

    void Update() override;
};

}  // namespace unbroken

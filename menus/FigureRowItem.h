// One kept figure's row in the figures screen's scrolling list: its name and grade, and the
// buttons that play, share and delete it. Rows are recycled as the list scrolls; SetData points
// a row at another figure.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

namespace unbroken {

class FiguresWindow;

class FigureRowItem : public engine::Component {
  public:
    engine::Ref<engine::Text> nameText;  // carries a LocalizedItem

    void SetData(FiguresWindow& window, int id, int grade);
    int id() const { return _id; }

    void OnButtonPlay();
    void OnButtonShare();
    void OnButtonDelete();

  private:
    engine::Ref<FiguresWindow> _window;
    int _id = 0;
};

}  // namespace unbroken

// A row's figure and its buttons, passed on to the figures screen.
#include "menus/FigureRowItem.h"

#include "engine/Node.h"
#include "menus/FiguresWindow.h"
#include "services/LocalizedItem.h"

namespace unbroken {

// Ties a recycled row to one figure's id and fills the caption's two placeholders with id and
// grade. The button handlers hand that id to the window given in the latest SetData, and do
// nothing before the first.
void FigureRowItem::SetData(FiguresWindow& window, int id, int grade) {
    _window = &window;
    _id = id;
    node().name = "Figure" + std::to_string(id);
    if (!nameText) return;
    if (auto* item = nameText->node().GetComponent<LocalizedItem>()) {
        item->values = {std::to_string(id), std::to_string(grade)};
        item->SetStringId("figure_row");
    }
}

void FigureRowItem::OnButtonPlay() {
    if (_window) _window->PlayKept(_id);
}

void FigureRowItem::OnButtonShare() {
    if (_window) _window->ShareKept(_id);
}

void FigureRowItem::OnButtonDelete() {
    if (_window) _window->ForgetKept(_id);
}

}  // namespace unbroken

// Showing and closing windows.
#include "screens/BaseWindow.h"

#include "engine/Node.h"

namespace unbroken {

void BaseWindow::Close(const std::any&) {
    // The window's own flag is tested, so closing a closed window does not call OnWindowClose
    // again.
    if (!node().activeSelf()) return;
    node().SetActive(false);
    OnWindowClose();
}

void BaseWindow::Show(const std::any& showParams) {
    node().SetAsLastSibling();
    // A window under a hidden parent counts as not visible and gets OnWindowShow.
    if (!node().activeInHierarchy()) {
        node().SetActive(true);
        OnWindowShow(showParams);
    } else {
        OnWindowActivate(showParams);
    }
}

}  // namespace unbroken

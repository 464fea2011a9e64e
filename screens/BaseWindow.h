// Base of every full-screen view. Show brings the window to the front and activates it (or, when
// it is already visible, only re-activates it); Close hides it.
#pragma once

#include <any>

#include "engine/Component.h"

namespace unbroken {

class BaseWindow : public engine::Component {
  public:
    // A permanent window stays open when another is shown, unless forced, and never enters the
    // opened-window list.
    bool isPermanent = false;

    virtual void Close(const std::any& closeParam = {});
    virtual void OnWindowClose() {}
    virtual void OnWindowShow(const std::any& showParams) { (void)showParams; }
    virtual void OnWindowActivate(const std::any& showParams) { (void)showParams; }

    void Show(const std::any& showParams = {});
};

}  // namespace unbroken

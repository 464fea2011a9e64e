// Figures and the page's address: a link ending in #f=CODE opens that figure, and sharing a
// figure offers such a link through the browser's share sheet, or copies it where there is
// none.
#pragma once

#include <string>

#include "menus/FigureSharePort.h"

namespace unbroken {

class BrowserFigureLink : public FigureSharePort {
  public:
    // The code after "#f=" in the page's address; empty without one.
    static std::string CodeInAddress();
    // The page's address with the figure's code as its fragment.
    void Share(const std::string& code) override;
};

}  // namespace unbroken

// How a figure's code is passed on, as a port: the web page shares a link to it (the browser's
// share sheet, or the link copied where there is none); without a port the code goes to the
// clipboard.
#pragma once

#include <string>

namespace unbroken {

class FigureSharePort {
  public:
    virtual ~FigureSharePort() = default;
    virtual void Share(const std::string& code) = 0;

    static FigureSharePort* Current();
    // The caller keeps it alive; null removes it.
    static void SetCurrent(FigureSharePort* port);
};

}  // namespace unbroken

// Opens addresses in a new browser tab, without giving the new page a handle on the game's.
#pragma once

#include "services/UrlOpener.h"

namespace unbroken {

class BrowserUrlOpener final : public UrlOpener {
  public:
    bool Open(const std::string& url) override;
};

}  // namespace unbroken

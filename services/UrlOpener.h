// Opening an address (a web page, a store page, a mail link) with the system's opener.
#pragma once

#include <string>

#include "engine/CurrentPort.h"

namespace unbroken {

class UrlOpener : public engine::CurrentPort<UrlOpener> {
  public:
    virtual ~UrlOpener() = default;
    // False when the address could not be handed to the system.
    virtual bool Open(const std::string& url) = 0;

    // Opens through the current opener; logs and returns false when there is none.
    static bool OpenURL(const std::string& url);
};

}  // namespace unbroken

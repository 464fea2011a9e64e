// Opens addresses with the desktop's opener (xdg-open), started directly with the address as
// its single argument: no shell ever reads the address.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "services/UrlOpener.h"

namespace unbroken {

class XdgUrlOpener final : public UrlOpener {
  public:
    explicit XdgUrlOpener(std::string program = "xdg-open") : _program(std::move(program)) {}
    ~XdgUrlOpener() override;

    bool Open(const std::string& url) override;
    // Whether an address is one we hand on: a known scheme and no control characters.
    static bool Acceptable(const std::string& url);

  private:
    // Collects openers that have finished; the game never waits for one.
    void Reap();

    std::string _program;
    std::vector<pid_t> _children;
};

}  // namespace unbroken

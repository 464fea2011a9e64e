// The system clipboard's text, as a port: the desktop backend puts SDL's clipboard behind it;
// without one (headless runs, tests) a clipboard of the process's own stands in, which a script
// can fill to paste.
#pragma once

#include <string>

namespace engine {

class Clipboard {
  public:
    virtual ~Clipboard() = default;
    virtual std::string GetText() = 0;
    virtual void SetText(const std::string& text) = 0;

    // The installed clipboard, else the process's own.
    static Clipboard& Current();
    // Installs a clipboard (null: the process's own again); the caller keeps it alive.
    static void Install(Clipboard* clipboard);
};

}  // namespace engine

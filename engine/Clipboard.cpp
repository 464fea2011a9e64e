// The installed clipboard and the process's own.
#include "engine/Clipboard.h"

namespace engine {
namespace {

// Keeps clipboard text in memory whenever no other clipboard is installed.
class OwnClipboard : public Clipboard {
  public:
    std::string GetText() override { return _text; }
    void SetText(const std::string& text) override { _text = text; }

  private:
    std::string _text;
};

Clipboard* installed = nullptr;

}  // namespace

Clipboard& Clipboard::Current() {
    // Static, so its text outlasts a period in which another clipboard is installed.
    static OwnClipboard own;
    return installed ? *installed : own;
}

void Clipboard::Install(Clipboard* clipboard) {
    installed = clipboard;
}

}  // namespace engine

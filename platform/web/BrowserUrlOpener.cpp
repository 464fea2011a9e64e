// window.open behind the UrlOpener port; the address is checked as the desktop opener checks it.
#include "platform/web/BrowserUrlOpener.h"

#include <emscripten.h>

#include "engine/Log.h"
#include "platform/services/XdgUrlOpener.h"

namespace {

// clang-format off
EM_JS(void, unbroken_open_tab, (const char* url), {
    window.open(UTF8ToString(url), "_blank", "noopener");
});
// clang-format on

}  // namespace

namespace unbroken {

bool BrowserUrlOpener::Open(const std::string& url) {
    if (!XdgUrlOpener::Acceptable(url)) {
        engine::Log::Error("Refused to open the address " + url);
        return false;
    }
    unbroken_open_tab(url.c_str());
    engine::Log::Info("Open URL " + url);
    return true;
}

}  // namespace unbroken

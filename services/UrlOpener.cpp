// Opening through the opener in use.
#include "services/UrlOpener.h"

#include "engine/Log.h"

namespace unbroken {
bool UrlOpener::OpenURL(const std::string& url) {
    UrlOpener* opener = Current();
    if (!opener) {
        engine::Log::Error("No way to open " + url + " on this platform");
        return false;
    }
    return opener->Open(url);
}

}  // namespace unbroken

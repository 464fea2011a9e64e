// The opener in use.
#include "services/UrlOpener.h"

#include "engine/Log.h"

namespace unbroken {
namespace {
// Keeps the opener as a plain pointer that is not deleted here, so its owner must keep it alive or
// set null before destroying it.
UrlOpener* g_opener = nullptr;
}

UrlOpener* UrlOpener::Current() {
    return g_opener;
}
void UrlOpener::SetCurrent(UrlOpener* opener) {
    g_opener = opener;
}

bool UrlOpener::OpenURL(const std::string& url) {
    if (!g_opener) {
        engine::Log::Error("No way to open " + url + " on this platform");
        return false;
    }
    return g_opener->Open(url);
}

}  // namespace unbroken

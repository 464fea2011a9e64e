// Starting the system opener without a shell.
#include "platform/services/XdgUrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <vector>

#include "engine/Log.h"

// Hands an address to a separate opener process. Open checks it, collects earlier openers that
// have ended, then starts a new one and keeps its process id for a later Reap.
extern char** environ;

namespace unbroken {

bool XdgUrlOpener::Acceptable(const std::string& url) {
    static constexpr std::array<const char*, 4> Schemes{"https://", "http://",
                                                        "mailto:", "market://"};
    bool known = false;
    // Searching backwards from position 0 can match only at the very start, so a scheme further
    // inside does not count.
    for (const char* s : Schemes) known = known || url.rfind(s, 0) == 0;
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7F) return false;
    return known;
}

bool XdgUrlOpener::Open(const std::string& url) {
    if (!Acceptable(url)) {
        engine::Log::Error("Refused to open the address " + url);
        return false;
    }
    Reap();
    std::vector<char*> argv{const_cast<char*>(_program.c_str()), const_cast<char*>(url.c_str()),
                            nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, _program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        // posix_spawnp returns the error number itself, so errno is not consulted.
        engine::Log::Error("Cannot open " + url + ": " + _program + ": " + std::strerror(rc));
        return false;
    }
    _children.push_back(pid);
    engine::Log::Info("Open URL " + url);
    return true;
}

void XdgUrlOpener::Reap() {
    // WNOHANG gives 0 while the process still runs, which keeps it listed; an ended one or an
    // error drops it.
    std::erase_if(_children, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

XdgUrlOpener::~XdgUrlOpener() {
    Reap();
}

}  // namespace unbroken

// The registered level hosts, newest last: a screen that plays a figure of its own registers
// over the game controller while it shows and hands the levels back when it closes.
#include "core/LevelHost.h"

#include <algorithm>
#include <vector>

namespace unbroken {
namespace {

std::vector<LevelHost*>& Registered() {
    static std::vector<LevelHost*> hosts;
    return hosts;
}

}  // namespace

LevelHost* LevelHost::Current() {
    return Registered().empty() ? nullptr : Registered().back();
}

void LevelHost::Register(LevelHost& host) {
    Unregister(host);
    Registered().push_back(&host);
}

void LevelHost::Unregister(LevelHost& host) {
    auto& hosts = Registered();
    hosts.erase(std::remove(hosts.begin(), hosts.end(), &host), hosts.end());
}

}  // namespace unbroken

// The one registered level host.
#include "core/LevelHost.h"

namespace unbroken {
namespace {

LevelHost* registered = nullptr;

}  // namespace

LevelHost* LevelHost::Current() {
    return registered;
}

void LevelHost::Register(LevelHost& host) {
    registered = &host;
}

void LevelHost::Unregister(LevelHost& host) {
    if (registered == &host) registered = nullptr;
}

}  // namespace unbroken

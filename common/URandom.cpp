// Lazy clock seeding of the named streams.
#include "common/URandom.h"

#include <array>
#include <chrono>

namespace unbroken {
namespace {

// Keeps one generator per stream in a function-local array indexed by this enum, whose last entry
// serves as the array's size. The accessors all go through Get, which seeds a stream from the
// clock on its first use unless Init has seeded it already.
enum StreamId { Core, Gameplay, Weapon, Visual, Audio, EngineOwn, StreamCount };

struct Stream {
    MyRandom random;
    bool seeded = false;
};

std::array<Stream, StreamCount>& Streams() {
    static std::array<Stream, StreamCount> streams;
    return streams;
}

MyRandom& Get(StreamId id) {
    Stream& s = Streams()[id];
    if (!s.seeded) {
        const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
        s.random.Seed(static_cast<uint32_t>(ticks & 0xFFFF));
        s.seeded = true;
    }
    return s.random;
}

}  // namespace

MyRandom& URandom::core() {
    return Get(Core);
}
MyRandom& URandom::gameplay() {
    return Get(Gameplay);
}
MyRandom& URandom::weapon() {
    return Get(Weapon);
}
MyRandom& URandom::visual() {
    return Get(Visual);
}
MyRandom& URandom::audio() {
    return Get(Audio);
}
MyRandom& URandom::engineRandom() {
    return Get(EngineOwn);
}

void URandom::Init(uint32_t seed) {
    for (Stream& s : Streams()) {
        s.random.Seed(seed);
        // Without this mark, the stream's first use would replace the given seed with one from the
        // clock.
        s.seeded = true;
    }
}

}  // namespace unbroken

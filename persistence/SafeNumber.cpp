// The mask generator of the masked number types.
#include "persistence/SafeNumber.h"

#include <chrono>

namespace unbroken::SafeNumberMask {

uint64_t Next() {
    // splitmix64 over a counter seeded from the clock: cheap, and different in every run. The
    // masks only have to hide values from a memory scan, not resist analysis.
    static uint64_t state =
        static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return z | 1;
}

}  // namespace unbroken::SafeNumberMask

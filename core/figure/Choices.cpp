// Both ways of making each choice.
#include "core/figure/Choices.h"

namespace unbroken::figures {

uint32_t Choices::Below(uint32_t range) {
    const uint64_t span = uint64_t{1} << 32;
    const uint64_t limit = span - span % range;
    for (;;) {
        const uint64_t draw = static_cast<uint32_t>(_random());
        if (draw < limit) return static_cast<uint32_t>(draw % range);
    }
}

int Choices::Pick(int lo, int hi) {
    if (_kind == Kind::Library) return std::uniform_int_distribution<int>(lo, hi)(_random);
    return lo + static_cast<int>(Below(static_cast<uint32_t>(hi - lo + 1)));
}

size_t Choices::PickIndex(size_t count) {
    if (_kind == Kind::Library) return std::uniform_int_distribution<size_t>(0, count - 1)(_random);
    return Below(static_cast<uint32_t>(count));
}

bool Choices::Coin(double p) {
    if (_kind == Kind::Library) return std::bernoulli_distribution(p)(_random);
    // The threshold is a product of two doubles, exact on every IEEE platform for the constant
    // probabilities the families use.
    const auto threshold = static_cast<uint64_t>(p * 4294967296.0);
    return static_cast<uint32_t>(_random()) < threshold;
}

double Choices::Uniform(double lo, double hi) {
    if (_kind == Kind::Library) return std::uniform_real_distribution<double>(lo, hi)(_random);
    // 32 random bits as a fraction of 2^32: exact in a double on every IEEE platform.
    return lo + (hi - lo) * (static_cast<uint32_t>(_random()) / 4294967296.0);
}

}  // namespace unbroken::figures

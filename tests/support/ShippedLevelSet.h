// The one place that decides which shipped levels a test that plays the whole set plays, and how
// such a test is cut into shards that ctest runs side by side. The optimised build plays every
// level; a build under the sanitizers plays an even sample across the set, since a memory or
// undefined-behaviour fault shows on a sample as well as on the whole set and the sanitizers make
// every frame many times dearer. UNBROKEN_EVERY_LEVEL=1 in the environment asks for the whole set
// in any build.
//
// A whole-set test is instantiated as
//     INSTANTIATE_TEST_SUITE_P(EveryLevel, Suite, ::testing::Range(0, LevelShards));
// and plays LevelsToPlay(ShippedLevelNames(), shard) (or LevelsToPlay(LevelOrders(), shard)
// for positions of the play order). The "EveryLevel/" prefix puts it in the ctest label
// "levels" (tests/CMakeLists.txt); everything else is in the label "fast".
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Resources.h"

namespace unbroken::testing {

// Enough shards for two to sixteen cores to stay busy; the count does not grow with the set.
inline constexpr int LevelShards = 8;
// Levels a sanitizer build plays, spread evenly over the set, the first level included.
inline constexpr size_t SanitizerSampleSize = 24;

inline bool PlaysEveryLevel() {
    if (const char* every = std::getenv("UNBROKEN_EVERY_LEVEL"); every && every[0] == '1')
        return true;
#ifdef UNBROKEN_SANITIZED
    return false;
#else
    return true;
#endif
}

// The names of the shipped level files ("Level0001"...), sorted; Level0000 is the fallback level
// placed when a template is missing.
inline std::vector<std::string> ShippedLevelNames() {
    std::vector<std::string> names;
    for (const auto& entry :
         std::filesystem::directory_iterator(engine::Resources::Root() + "/Levels"))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The part of `all` that shard `shard` of LevelShards plays: every LevelShards-th of the levels
// this build plays, so the shards take equal shares of easy and hard levels.
template <typename T>
std::vector<T> LevelsToPlay(const std::vector<T>& all, int shard) {
    std::vector<T> played;
    if (PlaysEveryLevel() || all.size() <= SanitizerSampleSize) {
        played = all;
    } else {
        for (size_t i = 0; i < SanitizerSampleSize; ++i)
            played.push_back(all[i * all.size() / SanitizerSampleSize]);
    }
    std::vector<T> mine;
    for (size_t i = static_cast<size_t>(shard); i < played.size(); i += LevelShards)
        mine.push_back(played[i]);
    return mine;
}

}  // namespace unbroken::testing

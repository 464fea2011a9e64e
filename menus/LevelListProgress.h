// What the level list reads from the settings and the player's profile: the number of levels,
// how many are passed, the last loaded position and the completion record of a position. Reads
// as an empty profile while the profile is not loaded.
#pragma once

#include <optional>
#include <string>

namespace unbroken {

class LevelListProgress {
  public:
    struct Completion {
        float time = 0;
        std::string error;
    };

    // N, the length of the play order.
    static int LevelCount();
    // Levels passed (completed or skipped), which opens every level up to one past them.
    static int PassedCount();
    static int LastLoadedLevel();
    // The level number (asset number) at a 1-based position; nullopt outside the play order.
    static std::optional<int> LevelNumberAt(int position);
    // The completed-level record of the level at a position, when there is one.
    static std::optional<Completion> CompletionAt(int position);
};

}  // namespace unbroken

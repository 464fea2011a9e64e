// One level entry of the level list: its position in the play order and what the profile holds
// about it. The entry after the last level stands for the levels to come.
#pragma once

#include <string>

namespace unbroken {

class LevelCollectionData {
  public:
    int levelNumber = 0;  // position in the play order, 1 for the first level
    bool isComplete = false;
    float time = 0;     // recorded completion time in seconds, 0 when none
    std::string error;  // localisation id of the level's note, empty when none
};

}  // namespace unbroken

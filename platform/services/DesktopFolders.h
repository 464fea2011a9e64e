// The desktop's folders for the game's data (XDG base directories): the temporary cache and the
// streaming assets shipped with the game, beside the persistent data folder chosen at start.
#pragma once

#include <string>

namespace unbroken {

class DesktopFolders {
  public:
    // $XDG_CACHE_HOME/unbroken, else ~/.cache/unbroken.
    static std::string TemporaryCache();
    // The StreamingAssets folder inside the assets folder.
    static std::string StreamingAssets(const std::string& assetsRoot);
    // Fills the folder fields and the device id of Platform::Current(), with `dataDir` as the
    // persistent folder. Creates the folders; false when the data folder cannot be made.
    static bool Apply(const std::string& dataDir, const std::string& assetsRoot,
                      std::string& error);
};

}  // namespace unbroken

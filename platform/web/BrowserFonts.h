// Fonts the page loads only when the player's language needs them: the CJK collections are
// most of the game's weight and no Latin, Cyrillic or Thai text uses them. They are served
// beside the page (fonts/NAME) and written into the assets' font folder when they arrive.
#pragma once

#include <string>
#include <vector>

namespace unbroken {

class BrowserFonts {
  public:
    // The files a language needs beyond those packed with the page; none for most.
    static std::vector<std::string> FilesFor(const std::string& language);
    // Starts fetching the files not fetched or fetching yet into `folder`.
    static void Fetch(const std::vector<std::string>& files, const std::string& folder);
    // True once after one or more files arrived since the last call.
    static bool TakeArrived();
};

}  // namespace unbroken

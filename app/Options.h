// Command-line options of the game binary.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace unbroken {

struct Options {
    bool headless = false;
    std::string dataDir;    // empty: the platform's persistent data folder
    std::string assetsDir;  // empty: the assets folder the build was made with
    std::optional<long> frames;
    std::optional<double> seconds;
    std::string scriptFile;
    std::string dumpFile;
    std::string screenshotFile;  // a PNG of the last frame, drawn by the real renderer offscreen
    std::optional<unsigned> seed;
    std::optional<int> autoplay;  // levels to play by their own solution, headless
    // The headless screen in pixels, width and height; the reference canvas when not given.
    std::optional<std::pair<int, int>> size;
    // A figure's share code, opened straight into play once the game has started (as a link
    // with #f=CODE opens it on the web page).
    std::string figureCode;
    // The day the day's figure is made for, in days since 1970-01-01 (--daily-date); none: today.
    std::optional<int> dailyDay;
    bool help = false;

    // Parses argv; on a bad argument returns nullopt and sets `error`.
    static std::optional<Options> Parse(int argc, char** argv, std::string& error);
    static const char* Usage();
};

// The persistent data folder: $XDG_DATA_HOME/unbroken, else ~/.local/share/unbroken.
std::string DefaultDataDir();

}  // namespace unbroken

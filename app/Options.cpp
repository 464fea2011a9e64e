// Argument parsing with clear messages for bad input.
#include "app/Options.h"

#include "core/figure/DailyFigure.h"

#include <cmath>
#include <cstdlib>
#include <string_view>

namespace unbroken {
namespace {

// The longest headless run one argument may ask for: a day of game time, at 60 frames a second.
constexpr long long MaxFrames = 60LL * 60 * 60 * 24;
// The same day as MaxFrames, 86,400 seconds, which at 60 frames a second makes its 5,184,000
// frames. It is a double so that ParseNumber deduces double and takes fractions.
constexpr double MaxSeconds = 60.0 * 60 * 24;
constexpr long long MaxAutoplayLevels = 100000;
// Equal to 2^32 - 1, the largest 32-bit unsigned value, so the later cast to unsigned keeps every
// accepted seed intact. The limit itself needs long long, as a 32-bit int could not hold it.
constexpr long long MaxSeed = 4294967295LL;

// A number from `low` to `high`; "inf", "nan", a fraction for a whole number, trailing text and
// values beyond the range are refused.
template <typename T>
bool ParseNumber(const std::string& text, T& out, T low, T high) {
    // std::stod and std::stoll throw when the text holds no number or one too large for their
    // type; both exceptions derive from std::exception and become a plain false. `out` may already
    // be overwritten when the result is false, so callers must use it only after true.
    try {
        size_t used = 0;
        if constexpr (std::is_same_v<T, double>)
            out = std::stod(text, &used);
        else
            out = static_cast<T>(std::stoll(text, &used));
        if constexpr (std::is_same_v<T, double>)
            if (!std::isfinite(out)) return false;
        // `used` counts the characters the conversion consumed. "12x" gives 12 with 2 of 3 used
        // and is refused; "1.5" read as a whole number stops after 1 character and fails the same
        // way.
        return used == text.size() && out >= low && out <= high;
    } catch (const std::exception&) {
        return false;
    }
}

// Larger screens than this are no phone or desktop window, and would only exhaust memory when
// a screenshot is taken.
constexpr long long MaxScreenSide = 8192;
constexpr size_t MaxFigureArgument = 4096;

}  // namespace

const char* Options::Usage() {
    return "usage: unbroken [--headless] [--data-dir DIR] [--assets DIR] [--frames N]\n"
           "                [--seconds S] [--script FILE] [--dump FILE] [--screenshot FILE]\n"
           "                [--seed N] [--autoplay N] [--size WIDTHxHEIGHT] [--figure CODE]\n"
           "                [--daily-date YYYY-MM-DD]\n";
}

// Walks argv once, from index 1 as index 0 is the program's name. Results gather in a local
// Options, so a failure hands back nothing half filled. A repeated option overwrites its earlier
// value, and --help only sets a flag: a bad argument after it still fails the parse.
std::optional<Options> Options::Parse(int argc, char** argv, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Captures `i` by reference, so taking a value also moves the loop past it. The next
        // argument is taken as it stands, even with leading dashes: "--seed -1" reaches the range
        // check and gets that option's own message.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
        } else if (arg == "--assets") {
            if (!value(o.assetsDir)) return std::nullopt;
        } else if (arg == "--script") {
            if (!value(o.scriptFile)) return std::nullopt;
        } else if (arg == "--dump") {
            if (!value(o.dumpFile)) return std::nullopt;
        } else if (arg == "--screenshot") {
            if (!value(o.screenshotFile)) return std::nullopt;
        } else if (arg == "--frames") {
            long long n = 0;
            if (!value(v)) return std::nullopt;
            // In these returns the assignment binds tighter than the comma: `error` is filled
            // first, then std::nullopt is what the function returns.
            if (!ParseNumber(v, n, 0LL, MaxFrames))
                return error = "--frames needs a whole number from 0 to " +
                               std::to_string(MaxFrames) + ", not " + v,
                       std::nullopt;
            // Stored in an optional, so an explicit 0 stays distinct from the option not being
            // given.
            o.frames = n;
        } else if (arg == "--seconds") {
            double s = 0;
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, s, 0.0, MaxSeconds))
                return error = "--seconds needs a number from 0 to " +
                               std::to_string(static_cast<long long>(MaxSeconds)) + ", not " + v,
                       std::nullopt;
            o.seconds = s;
        } else if (arg == "--autoplay") {
            long long n = 0;
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, n, 1LL, MaxAutoplayLevels))
                return error = "--autoplay needs a number of levels of at least 1 and at most " +
                               std::to_string(MaxAutoplayLevels) + ", not " + v,
                       std::nullopt;
            // The cast to int cannot lose anything, because MaxAutoplayLevels has already bounded
            // the value.
            o.autoplay = static_cast<int>(n);
        } else if (arg == "--size") {
            if (!value(v)) return std::nullopt;
            const size_t x = v.find('x');
            long long width = 0, height = 0;
            // The npos test must come first, since x + 1 would wrap to 0 without an 'x'.
            // "1080x1920" splits at index 4 into "1080" and "1920"; "1080x1920x2" leaves "1920x2"
            // as the height, which fails as trailing text.
            if (x == std::string::npos || !ParseNumber(v.substr(0, x), width, 1LL, MaxScreenSide) ||
                !ParseNumber(v.substr(x + 1), height, 1LL, MaxScreenSide))
                return error = "--size needs WIDTHxHEIGHT in pixels, each 1 to " +
                               std::to_string(MaxScreenSide) + ", not " + v,
                       std::nullopt;
            o.size = {static_cast<int>(width), static_cast<int>(height)};
        } else if (arg == "--figure") {
            if (!value(v)) return std::nullopt;
            // The game refuses a bad code itself, with the message a player sees; only a text
            // no code could be is an argument error.
            if (v.size() > MaxFigureArgument)
                return error = "--figure needs a share code, at most " +
                               std::to_string(MaxFigureArgument) + " characters",
                       std::nullopt;
            o.figureCode = std::string(v);
        } else if (arg == "--daily-date") {
            int day = 0;
            if (!value(v)) return std::nullopt;
            // The day goes into a local and reaches the options only once ParseDay has accepted
            // the text.
            if (!figures::ParseDay(v, day))
                return error = "--daily-date needs a date YYYY-MM-DD from 1970, not " + v,
                       std::nullopt;
            o.dailyDay = day;
        } else if (arg == "--seed") {
            long long n = 0;
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, n, 0LL, MaxSeed))
                return error = "--seed needs a whole number from 0 to " + std::to_string(MaxSeed) +
                               ", not " + v,
                       std::nullopt;
            o.seed = static_cast<unsigned>(n);
        } else {
            // Bare words end here too, as no branch takes an argument without an option before it.
            error = "unknown argument " + std::string(arg);
            return std::nullopt;
        }
    }
    return o;
}

std::string DefaultDataDir() {
    // A variable that is set but empty counts as unset; otherwise the folder would become
    // "/unbroken" at the file system's root.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/unbroken";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/unbroken";
    // With neither variable usable the folder is relative, so it depends on the directory the
    // program is started from.
    return "unbroken-data";
}

}  // namespace unbroken

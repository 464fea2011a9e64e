// Argument parsing with clear messages for bad input.
#include "app/Options.h"

#include <cstdlib>
#include <string_view>

namespace unbroken {
namespace {

template <typename T>
bool ParseNumber(const std::string& text, T& out) {
    try {
        size_t used = 0;
        if constexpr (std::is_same_v<T, double>)
            out = std::stod(text, &used);
        else
            out = static_cast<T>(std::stol(text, &used));
        return used == text.size() && out >= 0;
    } catch (const std::exception&) {
        return false;
    }
}

// Larger screens than this are no phone or desktop window, and would only exhaust memory when
// a screenshot is taken.
constexpr long MaxScreenSide = 8192;

}  // namespace

const char* Options::Usage() {
    return "usage: unbroken [--headless] [--data-dir DIR] [--frames N | --seconds S]\n"
           "                [--script FILE] [--dump FILE] [--screenshot FILE] [--seed N]\n"
           "                [--autoplay N] [--size WIDTHxHEIGHT]\n";
}

std::optional<Options> Options::Parse(int argc, char** argv, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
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
        } else if (arg == "--script") {
            if (!value(o.scriptFile)) return std::nullopt;
        } else if (arg == "--dump") {
            if (!value(o.dumpFile)) return std::nullopt;
        } else if (arg == "--screenshot") {
            if (!value(o.screenshotFile)) return std::nullopt;
        } else if (arg == "--frames") {
            long n = 0;
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, n))
                return error = "--frames needs a whole number, not " + v, std::nullopt;
            o.frames = n;
        } else if (arg == "--seconds") {
            double s = 0;
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, s))
                return error = "--seconds needs a number, not " + v, std::nullopt;
            o.seconds = s;
        } else if (arg == "--autoplay") {
            long n = 0;
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, n) || n < 1)
                return error = "--autoplay needs a number of levels of at least 1, not " + v,
                       std::nullopt;
            o.autoplay = static_cast<int>(n);
        } else if (arg == "--size") {
            if (!value(v)) return std::nullopt;
            const size_t x = v.find('x');
            long width = 0, height = 0;
            if (x == std::string::npos || !ParseNumber(v.substr(0, x), width) ||
                !ParseNumber(v.substr(x + 1), height) || width < 1 || height < 1 ||
                width > MaxScreenSide || height > MaxScreenSide)
                return error = "--size needs WIDTHxHEIGHT in pixels, each 1 to " +
                               std::to_string(MaxScreenSide) + ", not " + v,
                       std::nullopt;
            o.size = {static_cast<int>(width), static_cast<int>(height)};
        } else if (arg == "--seed") {
            long n = 0;
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, n))
                return error = "--seed needs a whole number, not " + v, std::nullopt;
            o.seed = static_cast<unsigned>(n);
        } else {
            error = "unknown argument " + std::string(arg);
            return std::nullopt;
        }
    }
    return o;
}

std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/unbroken";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/unbroken";
    return "unbroken-data";
}

}  // namespace unbroken

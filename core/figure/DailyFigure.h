// The day's figure: one a UTC calendar day, the same for every player, made on the device by
// the generator's families from the day as the seed, at a middle grade, and never a puzzle of
// the shipped set. Every choice that makes it is a whole number, and the figure goes through
// its share code (points on the grid) before it is judged, so the same day gives the same
// figure on every platform.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/figure/CanonicalForm.h"
#include "core/figure/FigureCode.h"

namespace unbroken::figures {

constexpr int DailyGradeLow = 4;
constexpr int DailyGradeHigh = 6;
// Figures drawn before the day gives up (it never has in the years tested).
constexpr int DailyAttempts = 400;

// Days since 1970-01-01 of a date of the Gregorian calendar.
int DayNumber(int year, int month, int day);
// The UTC day of a time in seconds since 1970-01-01 00:00 UTC.
int DayOfSeconds(long long seconds);
// "YYYY-MM-DD" as a day number; false when it is no date.
bool ParseDay(const std::string& text, int& day);

struct DailyFigure {
    bool ok = false;
    int day = 0;
    std::string code;    // the figure's share code
    std::string family;  // the generator family that drew it
    Playable playable;
    int attempts = 0;
};

// Whether a form, of a figure with these counts of points and lines, is a shipped level's.
using ShippedCheck = std::function<bool(const CanonicalForm&, int points, int lines)>;

// `attempts` bounds the figures drawn; the default is the game's.
DailyFigure MakeDailyFigure(int day, const ShippedCheck& shipped, int attempts = DailyAttempts);

// The forms of the levels in the shipped play order, read once; a level is read whole only when
// its counts of points and lines are the ones asked about.
class ShippedForms {
  public:
    bool Contains(const CanonicalForm& form, int points, int lines);

  private:
    struct Level {
        int number = 0;
        int points = 0, lines = 0;
        std::optional<CanonicalForm> form;
    };
    void ReadCounts();

    bool _read = false;
    std::vector<Level> _levels;
};

}  // namespace unbroken::figures

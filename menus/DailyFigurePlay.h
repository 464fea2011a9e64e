// The day's figure from the menu: made for today's UTC date (or the date the game was started
// for), played on the figure screen, and its completion counted into the profile's streak of
// days. The play order and the daily reward are not touched.
#pragma once

#include <optional>

namespace unbroken {

class DailyFigurePlay {
  public:
    // The day the figure is made for in place of today (days since 1970-01-01); none: today.
    static void SetDay(std::optional<int> day);
    static int Today();
    // Makes the day's figure (once a day) and shows it; the figures screen tells when none
    // could be made.
    static void Play();
    // Days in a row with the figure completed, up to today.
    static int Streak();
};

}  // namespace unbroken

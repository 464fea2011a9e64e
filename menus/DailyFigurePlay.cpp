// The figure is made once per day and process; the shipped set's forms are read once.
#include "menus/DailyFigurePlay.h"

#include <chrono>
#include <string>

#include "core/figure/DailyFigure.h"
#include "engine/Log.h"
#include "menus/FigurePlayWindow.h"
#include "menus/FiguresWindow.h"
#include "menus/MenuWindow.h"
#include "persistence/UserDBManager.h"
#include "persistence/UserDailyFigureTable.h"
#include "screens/WindowManager.h"
#include "services/AudioSettings.h"

namespace unbroken {
namespace {

// Makes the figure of one day number, keeps it for the process and sends it to the figure screen.
// The day is the override when one is set, otherwise the UTC date of the system clock. Play fixes
// the day at its start and builds a request whose completion callback stores the result under that
// day and then refreshes the streak shown.
std::optional<int>& DayOverride() {
    static std::optional<int> day;
    return day;
}

// The reference is to the one cached figure, which a call for another day overwrites, so callers
// copy what must last.
const figures::DailyFigure& FigureOf(int day) {
    static figures::DailyFigure made;
    static bool any = false;
    if (!any || made.day != day) {
        // Declared inside the branch, so the shipped forms are read on the first figure made and
        // reused when the day changes.
        static figures::ShippedForms shipped;
        made = figures::MakeDailyFigure(
            day, [](const figures::CanonicalForm& form, int points, int lines) {
                return shipped.Contains(form, points, lines);
            });
        any = true;
        engine::Log::Info("Daily figure of day " + std::to_string(day) + ": " +
                          (made.ok ? made.family + " " + made.code : std::string("none")));
    }
    return made;
}

}  // namespace

void DailyFigurePlay::SetDay(std::optional<int> day) {
    DayOverride() = day;
}

int DailyFigurePlay::Today() {
    if (DayOverride()) return *DayOverride();
    using namespace std::chrono;
    return figures::DayOfSeconds(
        duration_cast<seconds>(system_clock::now().time_since_epoch()).count());
}

int DailyFigurePlay::Streak() {
    return UserDBManager::userDailyFigure ? UserDBManager::userDailyFigure->Streak(Today()) : 0;
}

void DailyFigurePlay::Play() {
    AudioSettings::PlaySound(SoundTypes::TapButton);
    const int day = Today();
    const figures::DailyFigure& daily = FigureOf(day);
    // A day without a figure leads to the figures screen with a message id, and no play request is
    // built.
    if (!daily.ok) {
        WindowManager::ShowWindow(typeid(FiguresWindow), true, false,
                                  std::string("daily_figure_none"));
        return;
    }
    FigurePlayRequest request;
    request.level = nlohmann::json::parse(daily.playable.level.dump());
    request.titleId = "daily_figure_title";
    request.code = daily.code;
    request.subtitleId = "daily_figure_streak";
    request.subtitleValues = {std::to_string(Streak())};
    request.onBack = [] { WindowManager::ShowWindow<MenuWindow>(); };
    // The day is captured by value, so a figure begun before midnight UTC and finished after it
    // still counts for the day it was made for. The result is stored before Streak is read, or the
    // subtitle would show the old count.
    request.onComplete = [day] {
        auto* play = WindowManager::GetWindow<FigurePlayWindow>();
        if (UserDBManager::userDailyFigure)
            UserDBManager::userDailyFigure->SetComplete(day, play ? play->mistakeCount : 0);
        if (play) play->SetSubtitle("daily_figure_streak", {std::to_string(Streak())});
    };
    WindowManager::ShowWindow(typeid(FigurePlayWindow), true, false, request);
}

}  // namespace unbroken

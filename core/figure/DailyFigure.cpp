// The day's seed, the families in turn, the grade band and the shipped set.
#include "core/figure/DailyFigure.h"

#include <cstdio>
#include <random>

#include "config/GameSettings.h"
#include "core/figure/Families.h"
#include "core/figure/Loaded.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace unbroken::figures {

// For 1970-01-01 the year becomes 1969, so era is 4, yearOfEra 369, dayOfYear 306 and dayOfEra
// 135080; 4 * 146097 + 135080 - 719468 gives 0.
int DayNumber(int year, int month, int day) {
    // Days from civil, on whole numbers only: March-based years put the leap day last.
    year -= month <= 2;
    // Division truncates toward zero, so negative years are shifted by 399 first to round down and
    // keep yearOfEra within 0 to 399.
    const int era = (year >= 0 ? year : year - 399) / 400;
    const int yearOfEra = year - era * 400;
    // March counts as month 0, and (153 * m + 2) / 5 gives the days before month m: 31 for April,
    // 61 for May.
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

int DayOfSeconds(long long seconds) {
    // Rounds down before 1970 as well: second -1 gives day -1, where plain division would give day
    // 0.
    const long long day = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
    return static_cast<int>(day);
}

bool ParseDay(const std::string& text, int& day) {
    int y = 0, m = 0, d = 0;
    char tail = 0;
    // The extra %c makes the count 4 when a short field leaves a character over, as in
    // "2024-1-05x"; the length test turns away "2024-1-5".
    if (text.size() != 10 || std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &tail) != 3)
        return false;
    if (y < 1970 || y > 9999 || m < 1 || m > 12 || d < 1 || d > 31) return false;
    day = DayNumber(y, m, d);
    // A day past the month's end would come out as a day of the next month.
    const int nextMonth = m == 12 ? DayNumber(y + 1, 1, 1) : DayNumber(y, m + 1, 1);
    // For 2023-02-30 the number is that of 2 March, not below 1 March, so the result is false;
    // `day` has been written by then and must be ignored.
    return day < nextMonth;
}

// An empty `shipped` skips the comparison with the shipped set. When every attempt is rejected,
// the result has only `day` filled in and `ok` stays false.
DailyFigure MakeDailyFigure(int day, const ShippedCheck& shipped, int attempts) {
    DailyFigure daily;
    daily.day = day;
    // Neighbouring days get unrelated streams.
    std::mt19937 random(static_cast<uint32_t>(day) * 2654435761u + 0x9E3779B9u);
    // One stream serves all attempts, so a choice added, removed or reordered, here or in a
    // family, changes the figures that follow. The order of the Families() list counts too, since
    // a family is picked by index.
    Choices choices(random, Choices::Kind::Portable);
    const auto& families = Families();
    for (int attempt = 1; attempt <= attempts; ++attempt) {
        const Family& family = families[choices.PickIndex(families.size())];
        Figure figure = family.draw(choices);
        // The families' whole figures are where the shipped set comes from; one line taken out
        // makes a puzzle of their kind that the set does not hold, and it keeps at most two
        // points odd when the whole had none.
        if (figure.lines.size() >= 6 && choices.Coin(0.75))
            figure.lines.erase(figure.lines.begin() +
                               static_cast<long>(choices.PickIndex(figure.lines.size())));
        figure.Planarize();
        figure.Fit(340);
        const std::string code = EncodeFigure(figure);
        if (code.empty()) continue;
        // Grade, counts and form are all taken from the decoded figure, so they describe what a
        // player gets from the code and not the drawing before encoding.
        DecodedFigure decoded = DecodeFigure(code);
        if (decoded.fault != CodeFault::None) continue;
        const int grade = decoded.playable.grade.grade;
        // The grade is tested before the level is loaded, so a figure outside the band costs no
        // load.
        if (grade < DailyGradeLow || grade > DailyGradeHigh) continue;
        std::string error;
        auto loaded =
            LoadJson(nlohmann::json::parse(decoded.playable.level.dump()), "daily", error);
        if (!loaded) continue;
        if (shipped) {
            engine::Engine::Scope scope(loaded->engine);
            const int lines = static_cast<int>(decoded.figure.lines.size());
            const int points = static_cast<int>(decoded.figure.points.size());
            if (shipped(CanonicalFormOf(loaded->level()), points, lines)) continue;
        }
        daily.ok = true;
        daily.code = code;
        daily.family = family.name;
        daily.playable = std::move(decoded.playable);
        daily.attempts = attempt;
        return daily;
    }
    return daily;
}

void ShippedForms::ReadCounts() {
    // Set before reading, so the list is built once even if some files fail; those levels are left
    // out and never match.
    _read = true;
    for (int number : GameSettings::Instance().levelOrders) {
        char path[32];
        std::snprintf(path, sizeof path, "Levels/Level%04d", number);
        const engine::JsonLoad file = engine::Resources::LoadJson(path);
        if (!file.value || !file.value->is_object()) continue;
        const nlohmann::json& json = *file.value;
        Level level;
        level.number = number;
        if (json.contains("points") && json["points"].is_array())
            level.points = static_cast<int>(json["points"].size());
        if (json.contains("lines") && json["lines"].is_array())
            for (const auto& line : json["lines"])
                if (!(line.is_object() && line.value("fake", false))) ++level.lines;
        _levels.push_back(level);
    }
}

// The counts narrow the search before any level is loaded, and each form worked out is kept in its
// entry for later calls.
bool ShippedForms::Contains(const CanonicalForm& form, int points, int lines) {
    if (!_read) ReadCounts();
    for (Level& level : _levels) {
        if (level.points != points || level.lines != lines) continue;
        if (!level.form) {
            char path[32];
            std::snprintf(path, sizeof path, "Levels/Level%04d", level.number);
            const engine::JsonLoad file = engine::Resources::LoadJson(path);
            std::string error;
            auto loaded = file.value ? LoadJson(*file.value, path, error) : nullptr;
            if (!loaded) {
                // An empty form marks the level as tried, so a failed load is not repeated; a
                // figure with lines never has an empty code, so it cannot match.
                level.form = CanonicalForm{};
                continue;
            }
            engine::Engine::Scope scope(loaded->engine);
            level.form = CanonicalFormOf(loaded->level());
        }
        if (*level.form == form) return true;
    }
    return false;
}

}  // namespace unbroken::figures

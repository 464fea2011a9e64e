// The set's forms are compared as text; families are counted over the whole set and their
// spacing measured between neighbours of one family in play order.
#include "tools/level/Distinct.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "core/figure/Loaded.h"

namespace unbroken::leveltool {

// Judges a play order by its forms and loads such an order from the settings. FormsInPlayOrder
// turns the numbers in levelOrders into FormedLevel entries, and DistinctFaults takes them by
// index, so the vector's order is the play order and must not be sorted. A repeated form is
// reported against the first level that had it; indices 3 and 8 may share one as lessons, 3 and 12
// may not.
std::vector<std::string> DistinctFaults(const std::vector<FormedLevel>& levels) {
    std::vector<std::string> faults;
    std::map<std::string, int> firstWithForm;
    std::map<std::string, std::vector<int>> family;
    for (int i = 0; i < static_cast<int>(levels.size()); ++i) {
        const FormedLevel& level = levels[i];
        auto [at, added] = firstWithForm.emplace(level.form.code, i);
        if (!added && !(at->second < Lessons && i < Lessons))
            faults.push_back(level.name + " (position " + std::to_string(i + 1) +
                             ") is the same puzzle as " + levels[at->second].name + " (position " +
                             std::to_string(at->second + 1) + ")");
        family[level.family.code].push_back(i);
    }
    // Rounded down: 125 levels allow 12 of one family and a thirteenth is a fault. With fewer than
    // ten levels the cap is 0 and a single level already exceeds it.
    const size_t cap = static_cast<size_t>(std::floor(FamilyShare * levels.size()));
    for (const auto& [code, positions] : family) {
        if (positions.size() > cap)
            faults.push_back("the family of " + levels[positions.front()].name + " holds " +
                             std::to_string(positions.size()) + " levels, more than " +
                             std::to_string(cap));
        // Positions were pushed in rising order, so checking neighbours finds the closest pairs.
        // Positions 12 and 21 are 9 apart and a fault, 12 and 22 are not; testing b against the
        // lessons is enough because a comes before it.
        for (size_t k = 1; k < positions.size(); ++k) {
            const int a = positions[k - 1], b = positions[k];
            if (b - a < FamilyDistance && !(b < Lessons))
                faults.push_back(levels[b].name + " (position " + std::to_string(b + 1) +
                                 ") is a near relative of " + levels[a].name + " (position " +
                                 std::to_string(a + 1) + ")");
        }
    }
    return faults;
}

std::vector<FormedLevel> FormsInPlayOrder(const std::string& settingsFile,
                                          const std::string& folder, std::string& error) {
    std::ifstream in(settingsFile);
    // Parsing without exceptions gives a discarded value for a missing or broken file; that is no
    // object, so it ends in the same error as a missing key.
    const nlohmann::json settings = nlohmann::json::parse(in, nullptr, false);
    if (!settings.is_object() || !settings.contains("levelOrders") ||
        !settings["levelOrders"].is_array()) {
        error = settingsFile + ": no levelOrders";
        return {};
    }
    std::vector<FormedLevel> levels;
    for (const nlohmann::json& number : settings["levelOrders"]) {
        if (!number.is_number_integer()) {
            error = settingsFile + ": levelOrders holds " + number.dump();
            return {};
        }
        char name[32];
        std::snprintf(name, sizeof name, "Level%04d", number.get<int>());
        auto loaded = LoadLevelFile(folder + "/" + name + ".json", error);
        if (!loaded) return {};
        // Form and family have the same type, so swapping them would still compile and quietly
        // exchange the two rules.
        levels.push_back({name, CanonicalFormOf(loaded->level()), FamilyFormOf(loaded->level())});
    }
    return levels;
}

}  // namespace unbroken::leveltool

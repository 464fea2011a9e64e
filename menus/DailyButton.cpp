// Tile looks by the player's place in the schedule.
#include "menus/DailyButton.h"

#include <string>

#include "engine/Node.h"
#include "flow/GameSettings.h"
#include "persistence/UserDBManager.h"
#include "persistence/UserTable.h"
#include "services/LocaleService.h"
#include "services/TextFormat.h"

namespace unbroken {
namespace {

void Show(const engine::Ref<engine::Node>& node, bool shown) {
    if (node) node->SetActive(shown);
}

}  // namespace

void DailyButton::Init(int day, bool fromMenu) {
    _day = day;
    LocaleService* locale = LocaleService::Instance();
    const std::string caption = FormatText(
        locale ? locale->GetString("day_number") : "[Error=day_number]", {std::to_string(day + 1)});
    for (auto& text : dayText)
        if (text) text->text = caption;
    const GameSettings* settings = GameSettings::Instance();
    const bool scheduled =
        settings && day >= 0 && day < static_cast<int>(settings->dailyRewards.size());
    const std::string amount = scheduled ? std::to_string(settings->dailyRewards[day]) : "";
    for (auto& text : rewardText)
        if (text) text->text = amount;

    const int x =
        UserDBManager::user ? UserDBManager::user->Current().dailyRewardIndex.GetValue() : 0;
    if (button) button->interactable = day == x;
    const int focus = fromMenu ? x - 1 : x;
    Show(active, day == focus);
    Show(passive, day < x);
    Show(locked, fromMenu ? day >= x : day > x);
}

}  // namespace unbroken

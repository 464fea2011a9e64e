// Start-up offer of the daily reward.
#include "menus/DailyRewardOpener.h"

#include <chrono>

#include "engine/Node.h"
#include "menus/DailyRewardWidget.h"
#include "persistence/UserDBManager.h"
#include "persistence/UserRecord.h"
#include "persistence/UserTable.h"

namespace unbroken {

// Both tests compare calendar days, not elapsed hours: a profile made at 23:50 can get the offer
// at 00:10, twenty minutes later.
bool DailyRewardOpener::OpensAtStartUp(DateTime profileCreated, DateTime lastCollected,
                                       DateTime today) {
    using std::chrono::days;
    using std::chrono::floor;
    return DailyRewardWidget::IsDue(lastCollected, today) &&
           floor<days>(profileCreated) < floor<days>(today);
}

void DailyRewardOpener::Start() {
    if (!widget || !UserDBManager::user) return;
    const UserRecord& user = UserDBManager::user->Current();
    if (!OpensAtStartUp(user.tableCreateTime, user.lastDailyShowTime, widget->clock())) return;
    widget->Show(false);
    // `Show` may decide not to open the panel. The level is hidden only once the panel is really
    // up, since the close event is what brings it back.
    if (!widget->node().activeSelf() || !levelContainer) return;
    levelContainer->SetActive(false);
    engine::Ref<engine::Node> container = levelContainer;
    // The handler holds its own reference to the container and not `this`, and checks that the
    // node still exists before showing it.
    _closeToken = widget->OnWidgetClose.Subscribe([container] {
        if (container) container->SetActive(true);
    });
    _subscribed = true;
}

void DailyRewardOpener::OnDestroy() {
    if (_subscribed && widget) widget->OnWidgetClose.Unsubscribe(_closeToken);
}

}  // namespace unbroken

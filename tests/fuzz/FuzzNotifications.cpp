// The notification schedule file (notifications.json): the input is the file the local scheduler
// finds at start; it reads it (or moves it aside), then the game's reminder series is scheduled
// over it (its first, one inside and its last) and one reminder cancelled. The pending list must
// stay ordered by id without repeats, and a scheduler reading the file back must find the same
// list.
#include <chrono>
#include <filesystem>

#include "FuzzSupport.h"
#include "platform/services/FileNotificationPlugin.h"

using namespace unbroken;

namespace {

constexpr double Now = 1.79e9;  // a fixed clock: what fell due depends on the input alone

bool Ordered(const std::vector<ScheduledNotification>& pending) {
    for (size_t i = 1; i < pending.size(); ++i)
        if (pending[i - 1].id >= pending[i].id) return false;
    return true;
}

bool Same(const std::vector<ScheduledNotification>& a,
          const std::vector<ScheduledNotification>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].id != b[i].id || a[i].title != b[i].title || a[i].message != b[i].message ||
            a[i].smallIcon != b[i].smallIcon)
            return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool silenced = (fuzz::SilenceLog(), true);
    (void)silenced;
    const auto folder = fuzz::ScratchFolder("notifications");
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        std::filesystem::remove_all(entry.path());
    const std::string file = (folder / "notifications.json").string();
    fuzz::WriteFile(file, data, size);

    FileNotificationPlugin plugin(file, [] { return Now; });
    if (!Ordered(plugin.Pending())) fuzz::Broken("the schedule read is not ordered by id");
    // Reminders of a start's series, then one taken back: its first, one inside and its last
    // (ids 1, 3 and 12) meet the file's ids before, between and after them as the whole series
    // does, and each send rewrites the file, most of an input's time.
    for (const int id : {1, 3, 12})
        plugin.Send(id, std::chrono::hours(id * 24), "Title " + std::to_string(id), "Message",
                    engine::Color::White(), "icon");
    plugin.Cancel(3);
    if (!Ordered(plugin.Pending())) fuzz::Broken("the schedule is not ordered by id");
    for (const auto& n : plugin.Pending())
        if (n.id == 3) fuzz::Broken("a cancelled reminder is still pending");

    const FileNotificationPlugin reread(file, [] { return Now; });
    if (!Same(plugin.Pending(), reread.Pending()))
        fuzz::Broken("the file does not hold the schedule");
    return 0;
}

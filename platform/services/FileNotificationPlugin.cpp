// Reminders kept in a JSON file.
#include "platform/services/FileNotificationPlugin.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "common/JsonField.h"
#include "engine/Log.h"
#include "platform/services/SystemClock.h"

namespace unbroken {

// Keeps the reminder list in memory, ordered by id with one entry per id, and mirrors it to a JSON
// file. Construction loads the file once, dropping what is already due; after that memory leads,
// and Send, Cancel and CancelAll change the list first and then have Save write the whole of it.
// An empty clock is replaced by the system clock, and the same clock decides both the due times
// written by Send and what Load discards.
FileNotificationPlugin::FileNotificationPlugin(std::string path, Clock clock)
    : _path(std::move(path)), _clock(clock ? std::move(clock) : Clock(SystemSeconds)) {
    // Needs both members above: the path to open and the clock to compare due times with.
    Load();
}

void FileNotificationPlugin::Load() {
    std::ifstream in(_path, std::ios::binary);
    // No file yet, as on a first run, simply means an empty schedule and is not logged.
    if (!in) return;
    std::ostringstream text;
    text << in.rdbuf();
    // Closed before parsing, so the handler below renames a file that is no longer open here.
    in.close();
    try {
        const auto json = ParseJsonLimited(text.str());
        std::vector<ScheduledNotification> read;
        const double now = _clock();
        // A missing list, id, due time, title or message throws, and one such entry rejects the
        // whole file; colour and icon fall back to defaults.
        for (const auto& n : json.at("notifications")) {
            ScheduledNotification s;
            s.id = JsonGet<int>(n.at("id"));
            s.due = JsonGet<double>(n.at("due"));
            s.title = n.at("title").get<std::string>();
            s.message = n.at("message").get<std::string>();
            s.color = n.value("color", engine::Color::White());
            s.smallIcon = n.value("smallIcon", "");
            // The system has shown what fell due while the game was away.
            if (s.due > now) read.push_back(std::move(s));
        }
        // The list is kept ordered by id with one reminder per id; a file written elsewhere may
        // repeat or shuffle them: the last entry of an id wins, as a later Send would.
        std::stable_sort(read.begin(), read.end(),
                         [](const ScheduledNotification& a, const ScheduledNotification& b) {
                             return a.id < b.id;
                         });
        // Stable sorting keeps file order among equal ids, which the overwrite below relies on:
        // ids 3, 1, 3 sort to 1, 3, 3, and the second 3 replaces the first.
        std::vector<ScheduledNotification> unique;
        for (auto& s : read) {
            if (!unique.empty() && unique.back().id == s.id)
                unique.back() = std::move(s);
            else
                unique.push_back(std::move(s));
        }
        _pending = std::move(unique);
    } catch (const std::exception& e) {
        // The error code form keeps a failed rename from throwing out of this handler and so out
        // of the constructor.
        std::error_code ec;
        std::filesystem::rename(_path, _path + ".bad", ec);
        engine::Log::Error("Notification schedule " + _path + " is unreadable (" + e.what() +
                           "); kept as " + _path + ".bad");
        _pending.clear();
    }
}

void FileNotificationPlugin::Save() const {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& s : _pending) {
        nlohmann::ordered_json n;
        n["id"] = s.id;
        n["due"] = s.due;
        n["title"] = s.title;
        n["message"] = s.message;
        nlohmann::json color;
        engine::to_json(color, s.color);
        n["color"] = color;
        n["smallIcon"] = s.smallIcon;
        list.push_back(std::move(n));
    }
    nlohmann::ordered_json root;
    root["notifications"] = std::move(list);

    std::error_code ec;
    const auto folder = std::filesystem::path(_path).parent_path();
    // A bare file name has an empty parent, and there is then no folder to create.
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    const std::string temporary = _path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << root.dump(2) << '\n';
        // Flushing brings a failed write to light before the rename, so the previous schedule
        // stays in place.
        if (!out.flush()) {
            engine::Log::Error("Cannot write the notification schedule " + temporary);
            return;
        }
    }
    std::filesystem::rename(temporary, _path, ec);
    if (ec)
        engine::Log::Error("Cannot replace the notification schedule " + _path + ": " +
                           ec.message());
}

void FileNotificationPlugin::Send(int id, std::chrono::milliseconds delay, const std::string& title,
                                  const std::string& message, engine::Color smallIconColor,
                                  const std::string& smallIcon) {
    // Sending an id again replaces its reminder. With 1, 4, 7 pending, a new 4 first leaves 1, 7,
    // then goes in before 7.
    std::erase_if(_pending, [id](const ScheduledNotification& s) { return s.id == id; });
    // The delay becomes an absolute time, so it survives a restart: 1500 ms is stored as now plus
    // 1.5 seconds.
    ScheduledNotification s{id,
                            _clock() + static_cast<double>(delay.count()) / 1000.0,
                            title,
                            message,
                            smallIconColor,
                            smallIcon};
    const auto at =
        std::lower_bound(_pending.begin(), _pending.end(), id,
                         [](const ScheduledNotification& n, int key) { return n.id < key; });
    _pending.insert(at, std::move(s));
    Save();
}

void FileNotificationPlugin::Cancel(int id) {
    const auto before = _pending.size();
    std::erase_if(_pending, [id](const ScheduledNotification& s) { return s.id == id; });
    // An unknown id changes nothing, so the file is not rewritten.
    if (_pending.size() != before) Save();
}

void FileNotificationPlugin::CancelAll() {
    _pending.clear();
    Save();
}

}  // namespace unbroken

// Local stand-in for the device's notification scheduler: keeps the pending reminders (id, due
// time, title, message, icon colour and icon) in a JSON file, rewritten whole after every
// change through a temporary file, so the file always holds a complete list.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "services/NotificationPlugin.h"

namespace unbroken {

struct ScheduledNotification {
    int id = 0;
    double due = 0;  // seconds since the Unix epoch
    std::string title;
    std::string message;
    engine::Color color;
    std::string smallIcon;
};

class FileNotificationPlugin : public NotificationPlugin {
  public:
    using Clock = std::function<double()>;  // seconds since the Unix epoch

    // Reads the file when it exists. An unreadable file is moved aside (".bad") and logged,
    // so a new schedule can be kept without losing what was there.
    explicit FileNotificationPlugin(std::string path, Clock clock = {});

    void Send(int id, std::chrono::milliseconds delay, const std::string& title,
              const std::string& message, engine::Color smallIconColor,
              const std::string& smallIcon) override;
    void Cancel(int id) override;
    void CancelAll() override;

    // Pending reminders ordered by id.
    const std::vector<ScheduledNotification>& Pending() const { return _pending; }
    const std::string& path() const { return _path; }

  private:
    void Load();
    void Save() const;

    std::string _path;
    Clock _clock;
    std::vector<ScheduledNotification> _pending;
};

}  // namespace unbroken

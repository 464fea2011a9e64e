// Port to the device's local-notification scheduler: reminders shown by the system at their
// time whether or not the game runs.
#pragma once

#include <chrono>
#include <string>

#include "engine/Color.h"

namespace unbroken {

class NotificationPlugin {
  public:
    virtual ~NotificationPlugin() = default;

    virtual void Send(int id, std::chrono::milliseconds delay, const std::string& title,
                      const std::string& message, engine::Color smallIconColor,
                      const std::string& smallIcon) = 0;
    // Cancelling an id without a pending reminder is harmless.
    virtual void Cancel(int id) = 0;
    virtual void CancelAll() = 0;
};

}  // namespace unbroken

// A debug component that writes what the game knows of the device and of itself to the log when
// it starts (identifiers, model, system, application version and folders), and passes screen
// brightness changes on to the brightness port. The device identifier is personal data and the
// profile's hash key: only builds with assertions on (debug builds) write it; release builds
// write that it is withheld, and show folders below the home folder (which name the login) from
// "~". No key or other secret is ever read here.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"

namespace unbroken {

struct Platform;

class DeviceInfo : public engine::Component {
  public:
    static constexpr const char* Withheld = "(withheld in release builds)";
#ifdef NDEBUG
    static constexpr bool RevealIdentifiersByDefault = false;
#else
    static constexpr bool RevealIdentifiersByDefault = true;
#endif

    bool revealIdentifiers = RevealIdentifiersByDefault;

    void Start() override;
    // Clamped to 0..1 by the port; nothing happens without one.
    void ChangeBrightness(float brightness);

    // The log lines for a platform reading, one fact a line.
    static std::vector<std::string> Lines(const Platform& platform, bool revealIdentifiers);
};

}  // namespace unbroken

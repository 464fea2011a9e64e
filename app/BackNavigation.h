// What the system's back action does: an advertisement or the store's sheet over the screen takes
// it first. Otherwise, on the menu it closes the panel on top (the daily reward's view, the shop,
// the rank list, the level list, the not-ready notice; the panel that hands out the day's keys
// and a purchase in progress wait for their answer); on the game screen it closes the notice, the
// level list or the prompt over the level on top (a skip, an offer of keys, a hint panel), or
// else returns to the menu unless the rating prompt waits for an answer; on the settings screen
// it goes back to the screen the settings came from.
#pragma once

#include <functional>

#include "engine/Component.h"

namespace unbroken {

class BackNavigation : public engine::Component {
  public:
    void Update() override;
    // One back action on whatever screen is current.
    static void Back();

    // The system's own overlays over every screen (an advertisement, the store's sheet) answer
    // the back action first; true when one took it. Set where the services are installed.
    static inline std::function<bool()> systemOverlayBack;
};

}  // namespace unbroken

// The rating prompt: the player picks one to five stars and confirms, or leaves. A confirmed
// rating marks the game as rated for good; five stars lead to the game's store page.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Task.h"

namespace engine {
class Node;
}

namespace unbroken {

class RateUsWidget : public engine::Component {
  public:
    std::vector<engine::Ref<engine::Node>> stars;  // the lit star images, in order
    int currentRate = 4;
    engine::Ref<engine::Node> buttonRate;

    void OnEnable() override;

    void OnStarClick(int starIndex);
    void OnRateUsClick();
    void OnExitClick();
    static void RedirectToStore();

  private:
    static engine::Task RedirectWithDelay(int rate);
    static std::string ShowReason();
    void Hide();
};

}  // namespace unbroken

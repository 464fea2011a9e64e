// Announces an IQ rank: a card with the rank's picture, number, name and how many levels remain
// to the next, with confetti, until the player closes it. The small rank badge (picture and
// number) elsewhere on the screen is hidden while the card is up.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleEffect.h"
#include "engine/ui/Text.h"

namespace unbroken {

class IQLevelPresenter;

class IQLevelPopup : public engine::Component {
  public:
    engine::Ref<engine::Image> iqLevelImage;
    engine::Ref<engine::Text> iqLevelNumber;
    engine::Ref<engine::Node> popUp;
    engine::Ref<engine::Image> popUpImage;
    engine::Ref<engine::Text> popUpLevelText;
    engine::Ref<engine::Text> popUpNewLevelNumber;
    engine::Ref<engine::Text> nextLevelRequired;
    engine::Ref<engine::ParticleEffect> winnerParticleSystem;

    void ChangeResultData(const IQLevelPresenter& presenter);
    engine::Task ShowPopup();
    void DisablePopup();

    bool popUpEnabled() const { return _popUpEnabled; }
    int currentLevelIdx() const { return _currentLevelIdx; }

    void OnEnable() override;

  private:
    void ShowBadge(bool shown);

    bool _popUpEnabled = false;
    int _currentLevelIdx = 0;
};

}  // namespace unbroken

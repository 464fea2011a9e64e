// A short notice that the player's progress could not be saved. It listens for failed saves of
// the profile from any screen, shows the localised text for a few seconds over everything and
// lets every touch through, so the game goes on under it. The same card says so when the
// profile cannot be kept at all (a browser that refuses its storage).
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace unbroken {

class SaveNotice : public engine::Component {
  public:
    static constexpr const char* TextId = "save_error_text";
    static constexpr const char* NotKeptTextId = "storage_unavailable_text";
    static constexpr float ShowSeconds = 4.0f;
    static constexpr float NotKeptSeconds = 7.0f;

    // The card that shows and hides, and its text; set by the scene assembly.
    engine::Ref<engine::Node> panel;
    engine::Ref<engine::Text> message;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Shows the notice of a failed save (again, from the start, if it shows already).
    void Show();
    // Shows the string `textId` of the table on the same card for `seconds`.
    void ShowText(const char* textId, float seconds);
    bool IsShown() const;

  private:
    engine::Subscription<const std::string&> _saveFailed;
    double _hideAt = 0;
};

}  // namespace unbroken

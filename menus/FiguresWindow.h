// The figures screen, reached from the main menu: the day's figure, a friend's figure pasted as
// a code, the editor and the figures the player kept. A code is read as untrusted input; a
// refused one is told in a short message of the player's language.
#pragma once

#include <functional>
#include <string>

#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "screens/BaseWindow.h"

namespace unbroken {

class FiguresWindow : public BaseWindow {
  public:
    engine::Ref<engine::Text> message;  // carries a LocalizedItem
    std::function<void()> showMenu;

    // A code the game was opened with (a link, the command line): played once the screens
    // have started. Consumed by the first TakeStartCode.
    static void SetStartCode(std::string code);
    static std::string TakeStartCode();

    void OnWindowShow(const std::any& showParams) override;
    void OnButtonBack();
    // Reads the clipboard and imports what is there.
    void OnButtonPaste();
    // Plays the code's figure, or shows this screen with the reason it was refused; false then.
    bool Import(const std::string& code);

    // Shows a message by its string id; empty hides it.
    void ShowMessage(const std::string& id);
};

}  // namespace unbroken

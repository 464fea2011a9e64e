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
    // Rows shown of the kept figures, newest first.
    static constexpr int ShownFigures = 5;

    engine::Ref<engine::Text> message;   // carries a LocalizedItem
    engine::Ref<engine::Text> codeText;  // the code last shared
    engine::Ref<engine::Node> list;      // the kept figures' rows
    engine::Ref<engine::Node> emptyText;
    std::function<void()> showMenu;
    // Builds one kept figure's row under the list at `slot` (0 at the top); its buttons call
    // PlayKept, ShareKept and ForgetKept with `id`.
    std::function<void(engine::Node& list, int slot, int id, int grade)> buildRow;

    // A code the game was opened with (a link, the command line): played once the screens
    // have started. Consumed by the first TakeStartCode.
    static void SetStartCode(std::string code);
    static std::string TakeStartCode();

    void OnWindowShow(const std::any& showParams) override;
    void OnButtonBack();
    void OnButtonNew();
    void PlayKept(int id);
    // Copies the kept figure's code for passing on, and shows it.
    void ShareKept(int id);
    // Deletes a kept figure; a failed save is told by the save notice and the figure stays.
    void ForgetKept(int id);
    void Share(const std::string& code);
    void ReloadList();
    // Reads the clipboard and imports what is there.
    void OnButtonPaste();
    // Plays the code's figure, or shows this screen with the reason it was refused; false then.
    bool Import(const std::string& code, const std::string& titleId = "figure_shared_title");

    // Shows a message by its string id; empty hides it.
    void ShowMessage(const std::string& id);
};

}  // namespace unbroken

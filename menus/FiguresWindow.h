// The figures screen, reached from the main menu: the day's figure, a friend's figure pasted as
// a code, the editor and the figures the player kept. A code is read as untrusted input; a
// refused one is told in a short message of the player's language.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "screens/BaseWindow.h"

namespace unbroken {

// The kept figures are a scrolling list, newest first, on the level list's scroll list: only
// the rows in view exist, recycled as it scrolls by finger or wheel.
class FiguresWindow : public BaseWindow, public engine::ScrollListDataSource {
  public:
    // A row's height in world units, its gap to the next included.
    static constexpr float RowHeight = 170;

    engine::Ref<engine::Text> message;     // carries a LocalizedItem
    engine::Ref<engine::Text> codeText;    // the code last shared
    engine::Ref<engine::ScrollList> list;  // the kept figures' rows
    std::string rowTemplate;               // a row: a node with a FigureRowItem
    engine::Ref<engine::Node> emptyText;
    std::function<void()> showMenu;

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
    // Reads the kept figures again; the list stays where it was scrolled to, or starts at the
    // newest.
    void ReloadList(bool keepPlace = true);
    // The kept figures' ids as listed, newest first.
    const std::vector<int>& listedIds() const { return _ids; }

    int GetNumberOfCells(engine::ScrollList& scroller) override;
    float GetCellViewSize(engine::ScrollList& scroller, int dataIndex) override;
    engine::Node* GetCellView(engine::ScrollList& scroller, int dataIndex, int cellIndex) override;
    void OnDestroy() override;
    // Reads the clipboard and imports what is there.
    void OnButtonPaste();
    // Plays the code's figure, or shows this screen with the reason it was refused; false then.
    bool Import(const std::string& code, const std::string& titleId = "figure_shared_title");

    // Shows a message by its string id; empty hides it.
    void ShowMessage(const std::string& id);

  private:
    std::vector<int> _ids;
    std::vector<int> _grades;
};

}  // namespace unbroken

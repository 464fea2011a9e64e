// Importing a code: trimmed of what a paste brings along (spaces, a link's front), read, and
// played or refused.
#include "menus/FiguresWindow.h"

#include "core/figure/FigureCode.h"
#include "engine/Clipboard.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "menus/FigureEditorWindow.h"
#include "menus/FigurePlayWindow.h"
#include "menus/FigureRowItem.h"
#include "menus/FigureSharePort.h"
#include "persistence/UserDBManager.h"
#include "persistence/UserFigureTable.h"
#include "screens/WindowManager.h"
#include "services/AudioSettings.h"
#include "services/LocalizedItem.h"

namespace unbroken {
namespace {

// Turns figure codes into play requests and lists the kept figures. Pasted text and a kept
// figure's stored code both go through Import, which decodes the code and then either opens the
// play window or reports the fault by its string id. The scroll list is served from _ids and
// _grades, parallel vectors that ReloadList refills from the table, so a change to the kept
// figures shows only after a reload. The start code sits in one static string that SetStartCode
// fills and TakeStartCode empties.
std::string& StartCode() {
    static std::string code;
    return code;
}

// A pasted link carries the code after "#f="; a pasted code may carry spaces or a line end.
std::string CodeOf(const std::string& text) {
    std::string code = text;
    // The last marker counts, and 3 is its length: "page#f=AB " leaves "AB ", which the trimming
    // below turns into "AB". Text without a marker is taken whole.
    if (const size_t at = code.rfind("#f="); at != std::string::npos) code = code.substr(at + 3);
    const size_t first = code.find_first_not_of(" \t\r\n");
    // Text of blanks alone gives an empty code, which OnButtonPaste relies on to tell an empty
    // paste from a damaged one.
    if (first == std::string::npos) return {};
    const size_t last = code.find_last_not_of(" \t\r\n");
    return code.substr(first, last - first + 1);
}

}  // namespace

void FiguresWindow::SetStartCode(std::string code) {
    StartCode() = std::move(code);
}

std::string FiguresWindow::TakeStartCode() {
    // The exchange leaves an empty string behind, so a second call gets no code until SetStartCode
    // runs again.
    return std::exchange(StartCode(), std::string());
}

void FiguresWindow::OnWindowShow(const std::any& showParams) {
    // The pointer form of any_cast yields null instead of throwing when the parameter is absent or
    // of another type. The message id must therefore arrive as exactly std::string; anything else
    // hides the message.
    const auto* id = std::any_cast<std::string>(&showParams);
    ShowMessage(id ? *id : std::string());
    if (codeText) codeText->text.clear();
    ReloadList(false);
}

void FiguresWindow::ReloadList(bool keepPlace) {
    _ids.clear();
    _grades.clear();
    std::vector<UserFigureRecord*> kept;
    if (UserDBManager::userFigure) kept = UserDBManager::userFigure->Figures();
    // Walked backwards for the newest-first order: ids 1, 2, 3 are listed as 3, 2, 1. Both vectors
    // grow in the same pass, so one index means the same figure in each.
    for (auto it = kept.rbegin(); it != kept.rend(); ++it) {
        _ids.push_back((*it)->id);
        _grades.push_back((*it)->grade.GetValue());
    }
    if (emptyText) emptyText->SetActive(kept.empty());
    if (!list) return;
    // Read before ReloadData(0), which sends the list back to its start.
    const float at = list->scrollPosition();
    list->dataSource = this;
    list->ReloadData(0);
    // A deleted row leaves the others where the player was looking; a screen just opened starts
    // at the newest figure.
    if (keepPlace) list->SetScrollPosition(at);
}

int FiguresWindow::GetNumberOfCells(engine::ScrollList&) {
    return static_cast<int>(_ids.size());
}

float FiguresWindow::GetCellViewSize(engine::ScrollList&, int) {
    return RowHeight;
}

engine::Node* FiguresWindow::GetCellView(engine::ScrollList& scroller, int dataIndex, int) {
    engine::Node* cell = scroller.GetCellView(rowTemplate);
    auto* row = cell ? cell->GetComponent<FigureRowItem>() : nullptr;
    if (!row) {
        engine::Log::Error("FiguresWindow: the row template '" + rowTemplate +
                           "' has no FigureRowItem");
        return cell;
    }
    row->SetData(*this, _ids.at(dataIndex), _grades.at(dataIndex));
    return cell;
}

void FiguresWindow::OnDestroy() {
    // The list must not keep a pointer to a destroyed window, but a data source that someone else
    // has set since is left in place.
    if (list && list->dataSource == this) list->dataSource = nullptr;
}

void FiguresWindow::OnButtonNew() {
    AudioSettings::PlaySound(SoundTypes::TapButton);
    WindowManager::ShowWindow(typeid(FigureEditorWindow), true, false, true);
}

void FiguresWindow::PlayKept(int id) {
    AudioSettings::PlaySound(SoundTypes::TapButton);
    auto* record = UserDBManager::userFigure
                       ? UserDBManager::userFigure->GetObjectById<UserFigureRecord>(id)
                       : nullptr;
    // A stored code takes the same decoding path as a pasted one, so it can be refused with a
    // message too. A missing record or one without a code starts nothing.
    if (record && record->code) Import(*record->code, "figure_kept_title");
}

void FiguresWindow::ShareKept(int id) {
    AudioSettings::PlaySound(SoundTypes::TapButton);
    auto* record = UserDBManager::userFigure
                       ? UserDBManager::userFigure->GetObjectById<UserFigureRecord>(id)
                       : nullptr;
    if (record && record->code) Share(*record->code);
}

void FiguresWindow::ForgetKept(int id) {
    AudioSettings::PlaySound(SoundTypes::TapButton);
    if (UserDBManager::userFigure) UserDBManager::userFigure->Forget(id);
    // Rereads the table rather than dropping the id from _ids, so a figure that Forget did not
    // remove stays listed.
    ReloadList();
}

void FiguresWindow::Share(const std::string& code) {
    if (FigureSharePort* port = FigureSharePort::Current())
        port->Share(code);
    else
        engine::Clipboard::Current().SetText(code);
    if (codeText) codeText->text = code;
    ShowMessage("figure_copied");
}

void FiguresWindow::ShowMessage(const std::string& id) {
    if (!message) return;
    message->node().SetActive(!id.empty());
    if (auto* item = message->node().GetComponent<LocalizedItem>(); item && !id.empty())
        item->SetStringId(id);
}

void FiguresWindow::OnButtonBack() {
    AudioSettings::PlaySound(SoundTypes::TapButton);
    if (showMenu) showMenu();
}

void FiguresWindow::OnButtonPaste() {
    AudioSettings::PlaySound(SoundTypes::TapButton);
    const std::string text = engine::Clipboard::Current().GetText();
    // An empty clipboard holds no code at all, which is not the same as a damaged one.
    if (CodeOf(text).empty()) {
        ShowMessage("figure_paste_empty");
        return;
    }
    Import(text);
}

bool FiguresWindow::Import(const std::string& text, const std::string& titleId) {
    const figures::DecodedFigure decoded = figures::DecodeFigure(CodeOf(text));
    if (decoded.fault != figures::CodeFault::None) {
        engine::Log::Info("Figure code refused: " + decoded.detail);
        const std::string id = figures::CodeFaultTextId(decoded.fault);
        // When this screen is not showing, it is opened with the id as its parameter, and
        // OnWindowShow then displays the message.
        if (node().activeInHierarchy())
            ShowMessage(id);
        else
            WindowManager::ShowWindow(typeid(FiguresWindow), true, false, id);
        return false;
    }
    FigurePlayRequest request;
    // The level is rebuilt from its text form, so the request owns a separate nlohmann::json
    // value.
    request.level = nlohmann::json::parse(decoded.playable.level.dump());
    request.titleId = titleId;
    // The trimmed code is handed on, not the pasted text, so a link's front or stray spaces are
    // not shown or shared again.
    request.code = CodeOf(text);
    WindowManager::ShowWindow(typeid(FigurePlayWindow), true, false, request);
    return true;
}

}  // namespace unbroken

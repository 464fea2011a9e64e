// Showing and hiding the notice of a failed save.
#include "screens/SaveNotice.h"

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/ui/Text.h"
#include "persistence/UserDBManager.h"
#include "services/LocaleService.h"

namespace unbroken {
namespace {

double Now() {
    auto* engine = engine::Engine::Current();
    return engine ? engine->time.time : 0;
}

}  // namespace

void SaveNotice::Awake() {
    _saveFailed = engine::Subscription<const std::string&>(UserDBManager::onSaveFailed,
                                                           [this](const std::string&) { Show(); });
}

void SaveNotice::OnDestroy() {
    _saveFailed.Reset();
}

void SaveNotice::Show() {
    ShowText(TextId, ShowSeconds);
}

void SaveNotice::ShowText(const char* textId, float seconds) {
    // Read at each showing, so the notice follows a language changed since the last one.
    if (message)
        if (auto* locale = LocaleService::Instance()) message->text = locale->GetString(textId);
    if (panel) panel->SetActive(true);
    _hideAt = Now() + seconds;
}

bool SaveNotice::IsShown() const {
    return panel && panel->activeSelf();
}

void SaveNotice::Update() {
    if (IsShown() && Now() >= _hideAt) panel->SetActive(false);
}

}  // namespace unbroken

// Localised text elements and their shared font size.
#include "services/LocalizedItem.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "common/TextFormat.h"
#include "engine/Node.h"
#include "services/LocaleService.h"

namespace unbroken {

// Text flows from stringId through the locale service, then values, then format, into the text
// element, and a language change runs the same path again. An item with linkedFontSizeItems also
// records the maximum font size of itself and its linked items; a task then measures how large
// each text is drawn and gives them all the smallest size. The text element has to be found before
// the first look-up, which is why Awake starts with InitItem.
void LocalizedItem::Awake() {
    InitItem();
    ApplyLocalizedString();
}

void LocalizedItem::InitItem() {
    if (!textField) textField = node().GetComponent<engine::Text>();
}

void LocalizedItem::SetStringId(const std::string& id) {
    stringId = id;
    ApplyLocalizedString();
}

void LocalizedItem::ApplyLocalizedString() {
    // Noted even for an empty id, so that Start can tell whether stringId was assigned directly
    // since the last look-up.
    _appliedId = stringId;
    if (stringId.empty()) return;
    const LocaleService* locale = LocaleService::Instance();
    std::string text = count ? locale->GetString(stringId, *count) : locale->GetString(stringId);
    if (text.empty()) text = "[localize this]";
    SetString(text);
}

void LocalizedItem::SetString(const std::string& text) {
    if (textField) textField->text = ApplyFormat(text);
    // A new text may fit at another size, so a group whose sizes are recorded is measured again.
    if (!defaultLinkedSizes.empty() && node().activeInHierarchy()) StartLinkedCheck();
}

std::string LocalizedItem::ApplyValues(const std::string& text) const {
    return values.empty() ? text : FormatText(text, values);
}

std::string LocalizedItem::ApplyFormat(const std::string& text) const {
    // The values go in first and the result becomes the only value of format: "Level {0}" with 7
    // gives "Level 7", which "- {0} -" turns into "- Level 7 -".
    const std::string valued = ApplyValues(text);
    return format.empty() ? valued : FormatText(format, {valued});
}

void LocalizedItem::OnEnable() {
    if (!_languageChanged.Active())
        _languageChanged = engine::Subscription<>(LocaleService::Instance()->onLanguageChanged,
                                                  [this] { ApplyLocalizedString(); });
    UpdateLinkedSizeItems();
}

void LocalizedItem::Start() {
    // Items made by code get their id after creation; show it now if it changed since then.
    if (stringId != _appliedId) ApplyLocalizedString();
    UpdateLinkedSizeItems();
}

void LocalizedItem::OnDisable() {
    _languageChanged.Reset();
}
void LocalizedItem::OnDestroy() {
    _languageChanged.Reset();
}

void LocalizedItem::UpdateLinkedSizeItems() {
    if (linkedFontSizeItems.empty() || !node().activeInHierarchy()) return;
    RebuildLinkedSizes();
    StartLinkedCheck();
}

void LocalizedItem::RebuildLinkedSizes() {
    defaultLinkedSizes.clear();
    if (HasTextField())
        defaultLinkedSizes.emplace_back(engine::Ref<LocalizedItem>(this), MaxFontSize());
    for (const auto& item : linkedFontSizeItems)
        if (item && item.Get() != this && item->HasTextField())
            defaultLinkedSizes.emplace_back(item, item->MaxFontSize());
}

void LocalizedItem::StartLinkedCheck() {
    StartTask(CheckLinkedItems());
}

engine::Task LocalizedItem::CheckLinkedItems() {
    co_await engine::NextFrame();
    // The recorded maximums go back first; otherwise a size lowered by an earlier pass would cap
    // this one, and the group could not grow again for shorter texts.
    for (auto& [item, size] : defaultLinkedSizes)
        if (item) item->SetMaxFontSize(size);
    float smallest = FLT_MAX;
    for (auto& [item, size] : defaultLinkedSizes)
        if (item) smallest = std::min(smallest, item->RenderedFontSize());
    if (smallest == FLT_MAX) co_return;
    for (auto& [item, size] : defaultLinkedSizes)
        if (item) item->SetMaxFontSize(smallest);
}

float LocalizedItem::MaxFontSize() const {
    if (!textField) return 0;
    return textField->autoSize ? textField->fontSizeMax : textField->fontSize;
}

void LocalizedItem::SetMaxFontSize(float size) {
    if (!textField) return;
    if (textField->autoSize)
        textField->fontSizeMax = size;
    else
        textField->fontSize = size;
}

float LocalizedItem::RenderedFontSize() const {
    if (!textField) return 0;
    if (!textField->autoSize) return textField->fontSize;
    const auto r = textField->node().LocalRect();
    return FittingSize(*textField, r.width, r.height);
}

float LocalizedItem::FittingSize(const engine::Text& text, float width, float height) {
    // Counts characters rather than bytes; wide scripts take about a whole em per character.
    float ems = 0;
    for (size_t i = 0; i < text.text.size();) {
        const auto lead = static_cast<unsigned char>(text.text[i]);
        // The lead byte tells the UTF-8 length: below 0x80 one byte, 110xxxxx two, 1110xxxx three,
        // otherwise four. "abcd" counts as 2.2 ems.
        const size_t length = lead < 0x80 ? 1 : lead >> 5 == 0x6 ? 2 : lead >> 4 == 0xE ? 3 : 4;
        ems += length >= 3 ? 1.0f : 0.55f;
        i += length;
    }
    float size = text.fontSizeMax;
    // With 10 ems, a maximum of 40 and a 200 by 70 rectangle, size 30 needs two lines and 72 of
    // height, so the loop stops at 29 with 69.6.
    while (size > text.fontSizeMin) {
        const float lineWidth = std::max(width, 1.0f);
        const float lines = std::ceil(ems * size / lineWidth);
        if (lines * size * 1.2f <= height) break;
        size -= 1;
    }
    // A step of 1 can pass the minimum: from 20.5 with a minimum of 18 the loop ends at 17.5,
    // which becomes 18.
    return std::max(size, text.fontSizeMin);
}

}  // namespace unbroken

// Binds one text element to a string id: looks the text up, formats it, refreshes it when the
// language changes, and can keep a group of items at one common font size (the smallest size
// any of them is drawn at), so that neighbouring captions do not differ in size.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Task.h"
#include "engine/ui/Text.h"

namespace unbroken {

class LocaleService;

class LocalizedItem : public engine::Component {
  public:
    std::string stringId;
    std::string format;
    std::vector<std::string> values;
    // The number the text counts, when it counts something: it chooses the plural form.
    std::optional<long long> count;
    std::vector<engine::Ref<LocalizedItem>> linkedFontSizeItems;
    engine::Ref<engine::Text> textField;
    std::vector<std::pair<engine::Ref<LocalizedItem>, float>> defaultLinkedSizes;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Sets the id and shows its text at once; for items made by code after creation.
    void SetStringId(const std::string& id);
    // Looks the id up again and shows it; does nothing while the id is empty.
    void ApplyLocalizedString();
    virtual void SetString(const std::string& text);
    void UpdateLinkedSizeItems();
    std::string ApplyFormat(const std::string& text) const;
    std::string ApplyValues(const std::string& text) const;

    // The maximum size of the item's text element, and the size it is drawn at now.
    virtual float MaxFontSize() const;
    virtual void SetMaxFontSize(float size);
    virtual float RenderedFontSize() const;
    virtual bool HasTextField() const { return static_cast<bool>(textField); }

  protected:
    virtual void InitItem();
    virtual engine::Task CheckLinkedItems();
    void RebuildLinkedSizes();
    void StartLinkedCheck();

    // The size an auto-sized text shrinks to so that it fits its rectangle, estimated from its
    // length; the renderer shapes the real glyphs, but the group only needs a common bound.
    static float FittingSize(const engine::Text& text, float width, float height);

  private:
    // Follows the language while the item is enabled; the service may be dropped first at the
    // end of a run.
    engine::Subscription<> _languageChanged;
    std::string _appliedId;
};

}  // namespace unbroken

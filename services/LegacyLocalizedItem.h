// A localised item for plain text elements that never share a font size with others: it finds
// its own element on the node and writes the formatted text, without the linked-size group.
#pragma once

#include "services/LocalizedItem.h"

namespace unbroken {

class LegacyLocalizedItem : public LocalizedItem {
  public:
    engine::Ref<engine::Text> legacyTextField;

    void SetString(const std::string& text) override;
    bool HasTextField() const override { return static_cast<bool>(legacyTextField); }

  protected:
    void InitItem() override;
};

}  // namespace unbroken

// The desktop's clipboard through SDL, behind the engine's clipboard port.
#pragma once

#include "engine/Clipboard.h"

namespace unbroken {

class SdlClipboard : public engine::Clipboard {
  public:
    std::string GetText() override;
    void SetText(const std::string& text) override;
};

}  // namespace unbroken

// Which colour scheme the game shows, light or dark. The palette (services/Theme.h) and the
// puzzle's colours (`GameSettings::Colors()`) both follow it; screens read it when they are built.
#pragma once

namespace unbroken {

class ColorScheme {
  public:
    static bool IsDark() { return _dark; }
    static void SetDark(bool dark) { _dark = dark; }

  private:
    static inline bool _dark = false;
};

}  // namespace unbroken

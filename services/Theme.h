// The game's colour palette: a calm light theme and its dark counterpart with the same roles, so
// a screen asks for a role (`Theme::Current().surface`) and never hard-codes a colour. The
// puzzle's own colours (figure, stroke, hint) are tuning values (`GameSettings::Colors()`); `error`
// here is the mistake marker's, kept apart from the stroke's colour family in both schemes. Sizes:
// touch targets are at least `MinTouchTarget` reference units (44 points on a phone).
#pragma once

#include "common/ColorScheme.h"
#include "engine/Color.h"

namespace unbroken {

struct ThemePalette {
    engine::Color background;  // behind everything
    engine::Color surface;     // panels, cards, the top bar
    engine::Color surfaceAlt;  // pressed buttons, list cells, tracks
    engine::Color border;      // hairlines around cards
    engine::Color overlay;     // dimming behind popups
    engine::Color textPrimary;
    engine::Color textSecondary;
    engine::Color textOnAccent;
    engine::Color accent;    // main buttons, selected switches
    engine::Color complete;  // the finished figure, success
    engine::Color error;     // the mistake marker
    engine::Color key;       // the key currency
    engine::Color heart;
    engine::Color heartEmpty;
    engine::Color icon;  // icons on surfaces
};

// A colour from 0xRRGGBB.
constexpr engine::Color Hex(unsigned rgb, float alpha = 1) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f,
            alpha};
}

class Theme {
  public:
    // Reference units (1080 x 1920 canvas); 44 points of a 360-point-wide phone is 132 units.
    static constexpr float MinTouchTarget = 132;
    static constexpr float CornerRadius = 36;
    static constexpr float SmallCornerRadius = 20;

    static constexpr ThemePalette Light{
        Hex(0xF4F6FA), Hex(0xFFFFFF), Hex(0xE9EDF4), Hex(0xDDE2EB), Hex(0x1B1F2A, 0.45f),
        Hex(0x1F2430), Hex(0x6B7385), Hex(0xFFFFFF), Hex(0x5B6CFF), Hex(0x2BB673),
        Hex(0xD0312D), Hex(0xF5B700), Hex(0xFF4D6D), Hex(0xD5DBE5), Hex(0x3A4254)};
    static constexpr ThemePalette Dark{
        Hex(0x12141A), Hex(0x1C1F27), Hex(0x272B35), Hex(0x323744), Hex(0x000000, 0.6f),
        Hex(0xEEF0F5), Hex(0x9AA3B5), Hex(0xFFFFFF), Hex(0x7482FF), Hex(0x3CCB84),
        Hex(0xFF5C61), Hex(0xFFC933), Hex(0xFF5C7A), Hex(0x3A4150), Hex(0xD5DAE4)};

    static const ThemePalette& Current() { return IsDark() ? Dark : Light; }
    static bool IsDark() { return ColorScheme::IsDark(); }
    static void SetDark(bool dark) { ColorScheme::SetDark(dark); }
};

}  // namespace unbroken

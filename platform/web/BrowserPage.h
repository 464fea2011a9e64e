// What the game asks of the page it runs in: the browser's languages, its light or dark
// preference and the canvas' size in CSS pixels.
#pragma once

#include <string>

namespace unbroken {

struct BrowserPage {
    // navigator.languages, most wanted first, joined by ':' ("de-AT:de:en"); empty when the
    // browser gives none.
    static std::string LanguageTags();
    // The page's "prefers-color-scheme: dark" media query; false where the browser has none.
    static bool PrefersDarkScheme();
    // The canvas' size in CSS pixels (the backing store is this times the pixel ratio).
    static void CanvasSize(int& width, int& height);
};

}  // namespace unbroken

// navigator, the colour-scheme media query and the canvas element, read through emscripten.
#include "platform/web/BrowserPage.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>

namespace {

// clang-format off
EM_JS(int, unbroken_language_copy, (char* out, int size), {
    var list = navigator.languages && navigator.languages.length ? navigator.languages
                                                                 : [navigator.language || ""];
    var tag = list.join(":");
    if (out) stringToUTF8(tag, out, size);
    return lengthBytesUTF8(tag) + 1;
});

EM_JS(int, unbroken_prefers_dark, (), {
    return window.matchMedia && window.matchMedia("(prefers-color-scheme: dark)").matches ? 1 : 0;
});
// clang-format on

}  // namespace

namespace unbroken {

std::string BrowserPage::LanguageTags() {
    // The first call only measures, counting the closing zero; the second fills the buffer.
    // "de:en" takes 6 bytes, and pop_back then removes the zero to leave 5.
    std::string tag(static_cast<size_t>(unbroken_language_copy(nullptr, 0)), '\0');
    unbroken_language_copy(tag.data(), static_cast<int>(tag.size()));
    tag.pop_back();
    return tag;
}

bool BrowserPage::PrefersDarkScheme() {
    return unbroken_prefers_dark() != 0;
}

void BrowserPage::CanvasSize(int& width, int& height) {
    double w = 0, h = 0;
    // If the canvas is not found the call leaves both values alone, and the size comes out as 0 by
    // 0.
    emscripten_get_element_css_size("#canvas", &w, &h);
    // CSS sizes can be fractional, so they are rounded to the nearest pixel: 412.6 gives 413.
    width = static_cast<int>(std::lround(w));
    height = static_cast<int>(std::lround(h));
}

}  // namespace unbroken

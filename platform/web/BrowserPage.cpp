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

EM_JS(void, unbroken_mark, (const char* name), {
    if (typeof performance !== "undefined" && performance.mark) performance.mark(UTF8ToString(name));
});

// The numbers are kept only if the page has put an array on Module.unbrokenFrameWork; otherwise
// they are dropped.
EM_JS(void, unbroken_record_frame_work, (double milliseconds), {
    if (Module.unbrokenFrameWork) Module.unbrokenFrameWork.push(milliseconds);
});

// The first call also installs the listeners, and the object on Module keeps later calls from
// adding them again. Only an explicit false counts as offline, so a browser without
// navigator.onLine is taken to be online.
EM_JS(int, unbroken_online, (), {
    if (!Module.unbrokenOnline) {
        var watch = Module.unbrokenOnline = {changed: false};
        var changed = function() { watch.changed = true; };
        window.addEventListener("online", changed);
        window.addEventListener("offline", changed);
    }
    return navigator.onLine === false ? 0 : 1;
});

// Reads and clears the flag, so several switches between two calls are reported once. Before the
// first unbroken_online call there is no watch and the answer is 0.
EM_JS(int, unbroken_take_online_change, (), {
    var watch = Module.unbrokenOnline;
    if (!watch || !watch.changed) return 0;
    watch.changed = false;
    return 1;
});

// SDL's device takes the context it finds on Module.SDL2 rather than making one, and closes and
// drops it when the device closes: whenever SDL looks for one and finds none, a context at the
// rate asked is made.
EM_JS(void, unbroken_prepare_audio_output, (int sampleRate), {
    var sdl = Module.SDL2 = Module.SDL2 || {};
    if (typeof AudioContext === "undefined") return;
    var context = null;
    var make = function() {
        // The constructor throws when the browser does not support the rate. The context made
        // instead runs at the browser's own rate, so the rate asked for is not guaranteed.
        try {
            return new AudioContext({sampleRate: sampleRate});
        } catch (e) {
            console.info("Sound output at the browser's own rate: " + e);
            return new AudioContext();
        }
    };
    Object.defineProperty(sdl, "audioContext", {
        configurable: true,
        get: function() { return context || (context = make()); },
        set: function(value) { context = value || null; },
    });
});

// Browsers hold a context suspended until the user acts on the page, so resuming is tried at each
// gesture.
EM_JS(void, unbroken_keep_audio_running, (), {
    var resume = function() {
        // Once unbroken_prepare_audio_output has run, this read goes through its getter and makes
        // a context if there is none.
        var context = Module.SDL2 && Module.SDL2.audioContext;
        // "interrupted" is a phone's own word for suspended (a call, another app's sound).
        if (context && (context.state === "suspended" || context.state === "interrupted"))
            context.resume().catch(function() {});
    };
    ["touchend", "pointerup", "click", "keydown"].forEach(function(type) {
        // Capture on the window runs this before a handler further down can stop the event;
        // passive promises not to cancel it, so scrolling need not wait.
        window.addEventListener(type, resume, {capture: true, passive: true});
    });
    document.addEventListener("visibilitychange", function() {
        if (document.visibilityState === "visible") resume();
    });
});

EM_JS(void, unbroken_set_upright_text, (const char* text), {
    var node = document.getElementById("upright-text");
    if (node) node.textContent = UTF8ToString(text);
});

// Every theme-color tag is set, since a page may carry one for each colour scheme. The root
// element and the body both get the background, and the notice, if the page has one, the text
// colour.
EM_JS(void, unbroken_set_page_colours, (const char* background, const char* text), {
    var back = UTF8ToString(background);
    document.querySelectorAll('meta[name="theme-color"]').forEach(function(meta) {
        meta.setAttribute("content", back);
    });
    document.documentElement.style.background = back;
    document.body.style.background = back;
    var notice = document.getElementById("upright");
    if (notice) notice.style.color = UTF8ToString(text);
});

EM_JS(int, unbroken_prefers_dark, (), {
    return window.matchMedia && window.matchMedia("(prefers-color-scheme: dark)").matches ? 1 : 0;
});
// clang-format on

}  // namespace

namespace unbroken {

// The first call, with a null buffer, only measures; the second fills the string. The size counts
// the terminating NUL, which pop_back removes: "de-AT" and "en" join to "de-AT:en", 8 bytes,
// measured as 9 and cut back to 8. A list that is empty still measures 1, so pop_back has a
// character to remove.
std::string BrowserPage::LanguageTags() {
    std::string tag(static_cast<size_t>(unbroken_language_copy(nullptr, 0)), '\0');
    unbroken_language_copy(tag.data(), static_cast<int>(tag.size()));
    tag.pop_back();
    return tag;
}

bool BrowserPage::PrefersDarkScheme() {
    return unbroken_prefers_dark() != 0;
}

// These are CSS pixels, not the canvas's drawing-buffer size. Both stay 0 when no element matches
// the selector; fractions round to the nearest, so 411.43 gives 411.
void BrowserPage::CanvasSize(int& width, int& height) {
    double w = 0, h = 0;
    emscripten_get_element_css_size("#canvas", &w, &h);
    width = static_cast<int>(std::lround(w));
    height = static_cast<int>(std::lround(h));
}

bool BrowserPage::IsOnline() {
    return unbroken_online() != 0;
}

// Reports changes only after IsOnline has been called once, as that call starts the watching.
bool BrowserPage::TakeOnlineChange() {
    return unbroken_take_online_change() != 0;
}

// Has to come before SDL opens its audio device, which otherwise finds no context and makes its
// own. The property is configurable, so a second call can redefine it instead of throwing.
void BrowserPage::PrepareAudioOutput(int sampleRate) {
    unbroken_prepare_audio_output(sampleRate);
}

// Call it once: each call creates a new resume function, so its listeners would be added beside
// the earlier ones.
void BrowserPage::KeepAudioRunning() {
    unbroken_keep_audio_running();
}

void BrowserPage::SetTurnUprightText(const std::string& text) {
    unbroken_set_upright_text(text.c_str());
}

void BrowserPage::SetPageColours(const std::string& background, const std::string& text) {
    unbroken_set_page_colours(background.c_str(), text.c_str());
}

void BrowserPage::Mark(const char* name) {
    unbroken_mark(name);
}

void BrowserPage::RecordFrameWork(double milliseconds) {
    unbroken_record_frame_work(milliseconds);
}

}  // namespace unbroken

// What the game asks of the page it runs in: the browser's languages, its light or dark
// preference, the canvas' size in CSS pixels, whether it is online; and what it tells the page:
// keep the sound running, the text that asks to turn a landscape phone upright.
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
    // navigator.onLine: false only when the browser knows it has no network.
    static bool IsOnline();
    // True once after each online or offline event since the last call.
    static bool TakeOnlineChange();
    // Resumes the sound whenever it is found suspended on an input the browser counts as a
    // user's activation (a touch's end, a pointer's release, a click, a key) and when the page
    // shows again: a phone suspends it in the background, and a touch's start does not count.
    static void KeepAudioRunning();
    // Makes the browser's sound output run at `sampleRate` before the device opens on it, so
    // what the game mixes at that rate reaches the speakers without being resampled on the page's
    // thread (the browser converts it to the hardware's rate on its own audio thread). Where the
    // browser takes no such rate, the device opens at the browser's own.
    static void PrepareAudioOutput(int sampleRate);
    // The text of the notice shown over a phone held sideways (the page's own layer).
    static void SetTurnUprightText(const std::string& text);
    // The page's colours follow the game's scheme once it runs (the player may choose another
    // than the browser's): the browser's bar (theme-color), the page behind the canvas, and
    // the notice's text. Colours as CSS "#rrggbb".
    static void SetPageColours(const std::string& background, const std::string& text);
    // A point of the start-up in the page's performance timeline (performance.mark), where the
    // browser's tools and the browser test read how long each step took.
    static void Mark(const char* name);
    // How long a frame's own work took, in ms, kept where the page's automation asked for it
    // (Module.unbrokenFrameWork, an array it set); nothing otherwise.
    static void RecordFrameWork(double milliseconds);
};

}  // namespace unbroken

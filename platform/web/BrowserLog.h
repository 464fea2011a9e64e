// The game's log in the browser's console, each line at its console level. The console is slow
// (each call a message to the page's tools), and tracing logs a line at every step of a stroke:
// info lines wait and go over twice a second in one call, a line repeated at once counted
// instead of written again. An error line goes at once, after what waits before it.
#pragma once

#include <string>
#include <string_view>

#include "engine/Log.h"

namespace unbroken {

class BrowserLog {
  public:
    // Takes over the engine's log.
    static void Install();
    // How long info lines wait at most, in ms of the page's clock.
    static constexpr double WaitMilliseconds = 500;
    // Hands the lines that wait to the console.
    static void Flush();
    // At the end of a frame: Flush() once the lines have waited long enough.
    static void FrameEnded(double nowMilliseconds);

    // The text one call hands over for these lines ("[info]  text" each, as the desktop writes
    // them; a repeated line as "text (N times)"): what Flush() writes, apart from the console.
    class Batch {
      public:
        void Add(engine::LogLevel level, std::string_view text);
        // What waits, taken out; empty when nothing does.
        std::string Take();

      private:
        void CloseRun();

        std::string _text;
        std::string _last;
        int _repeats = 0;
    };
};

}  // namespace unbroken

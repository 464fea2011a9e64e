// Info lines batched for console.info; errors through console.error at once.
#include "platform/web/BrowserLog.h"

#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace unbroken {
namespace {

#ifdef __EMSCRIPTEN__
// clang-format off
EM_JS(void, unbroken_console, (int error, const char* text), {
    (error ? console.error : console.info)(UTF8ToString(text));
});
// clang-format on
#else
void unbroken_console(int, const char*) {}
#endif

std::string ConsoleLine(engine::LogLevel level, std::string_view text) {
    return (level == engine::LogLevel::Error ? "[error] " : "[info]  ") + std::string(text);
}

// One batch is shared by the log sink and Flush. Being local, it is built on the first call, so a
// line logged while other statics are still being constructed finds it ready.
BrowserLog::Batch& WaitingLines() {
    static BrowserLog::Batch batch;
    return batch;
}

}  // namespace

// The level prefix is part of the comparison. For the lines A, A, B the second A only raises the
// count to 2; B then closes that run, which writes "A (2 times)", and starts its own with count 1.
void BrowserLog::Batch::Add(engine::LogLevel level, std::string_view text) {
    std::string line = ConsoleLine(level, text);
    if (_repeats > 0 && line == _last) {
        ++_repeats;
        return;
    }
    CloseRun();
    _last = std::move(line);
    _repeats = 1;
}

// Leaves _last as it is: a count of 0 is what marks that no run is open, so the same text added
// after a Take starts a new run.
void BrowserLog::Batch::CloseRun() {
    if (_repeats == 0) return;
    if (!_text.empty()) _text += '\n';
    _text += _last;
    if (_repeats > 1) _text += " (" + std::to_string(_repeats) + " times)";
    _repeats = 0;
}

std::string BrowserLog::Batch::Take() {
    CloseRun();
    return std::exchange(_text, std::string());
}

void BrowserLog::Install() {
    engine::Log::SetSink([](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Info) {
            WaitingLines().Add(level, text);
            return;
        }
        // Info lines logged before the error must reach the console first, or the order would be
        // lost.
        Flush();
        unbroken_console(1, ConsoleLine(level, text).c_str());
    });
}

void BrowserLog::Flush() {
    const std::string text = WaitingLines().Take();
    if (!text.empty()) unbroken_console(0, text.c_str());
}

void BrowserLog::FrameEnded(double nowMilliseconds) {
    static double last = 0;
    // With a flush at 1000 ms the next comes from 1500 ms on. A flush caused by an error does not
    // move this time.
    if (nowMilliseconds - last < WaitMilliseconds) return;
    last = nowMilliseconds;
    Flush();
}

}  // namespace unbroken

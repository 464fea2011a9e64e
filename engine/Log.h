// The engine's log: plain text lines at two levels. Lines go to stderr by default; a capture
// collects them instead, which is how tests read what the game logged. Values registered as
// personal (the device id) are masked in every line before it reaches any sink.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
  public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Replaces the sink; returns the previous one. An empty sink restores stderr.
    static Sink SetSink(Sink sink);

    // From now on every occurrence of `value` in a line is written as "[redacted]". Values
    // shorter than four characters are ignored: masking them would garble ordinary text.
    static void Redact(std::string value);
    // Forgets every registered value (tests).
    static void ClearRedactions();
};

// Collects every line logged while it lives, and restores the previous sink afterwards.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return _lines; }
    bool Contains(std::string_view text) const;
    bool ContainsError(std::string_view text) const;
    size_t Count(std::string_view text) const;
    void Clear() { _lines.clear(); }

  private:
    std::vector<LogLine> _lines;
    Log::Sink _previous;
};

// Drops every line logged while it lives (a generator's many refusals are only noise), and
// restores the previous sink afterwards.
class LogSilence {
  public:
    LogSilence() : _previous(Log::SetSink([](LogLevel, std::string_view) {})) {}
    ~LogSilence() { Log::SetSink(_previous); }
    LogSilence(const LogSilence&) = delete;
    LogSilence& operator=(const LogSilence&) = delete;

  private:
    Log::Sink _previous;
};

}  // namespace engine

// Log sink dispatch and the capture used by tests.
#include "engine/Log.h"

#include <cstdio>

namespace engine {
namespace {

// Sends each log line to one process-wide sink, or to stderr while that sink is empty. Info and
// Error both go through Write, which masks the registered values first, so a sink sees only the
// masked text. LogCapture installs itself as the sink and puts the previous one back when
// destroyed, so nested captures have to end in reverse order.
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}

std::vector<std::string>& Redactions() {
    static std::vector<std::string> values;
    return values;
}

constexpr std::string_view RedactedMark = "[redacted]";

// Returns the text with every registered value masked; `storage` holds a changed copy.
std::string_view Masked(std::string_view text, std::string& storage) {
    for (const auto& value : Redactions()) {
        if (text.find(value) == std::string_view::npos) continue;
        // Only the first match copies the line; later values search and change that same copy.
        if (storage.empty()) storage.assign(text);
        // The search resumes behind the inserted mark, so a value that is part of the mark itself,
        // such as "redacted", cannot match there again and loop forever.
        for (auto at = storage.find(value); at != std::string::npos;
             at = storage.find(value, at + RedactedMark.size()))
            storage.replace(at, value.size(), RedactedMark);
        text = storage;
    }
    return text;
}

}  // namespace

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, std::string_view raw) {
    // The masked text may be a view into this string, so it has to outlive the sink call.
    std::string storage;
    const std::string_view text = Masked(raw, storage);
    if (auto& sink = CurrentSink()) {
        sink(level, text);
        return;
    }
    // The precision limits the print to the view's length, because a string_view need not end in a
    // null character.
    std::fprintf(stderr, "%s %.*s\n", level == LogLevel::Error ? "[error]" : "[info] ",
                 static_cast<int>(text.size()), text.data());
}

Log::Sink Log::SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

void Log::Redact(std::string value) {
    if (value.size() < 4) return;
    auto& values = Redactions();
    for (const auto& known : values)
        if (known == value) return;
    values.push_back(std::move(value));
}

void Log::ClearRedactions() {
    Redactions().clear();
}

LogCapture::LogCapture() {
    _previous = Log::SetSink([this](LogLevel level, std::string_view text) {
        _lines.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() {
    Log::SetSink(std::move(_previous));
}

bool LogCapture::Contains(std::string_view text) const {
    return Count(text) > 0;
}

bool LogCapture::ContainsError(std::string_view text) const {
    for (const auto& line : _lines)
        if (line.level == LogLevel::Error && line.text.find(text) != std::string::npos) return true;
    return false;
}

size_t LogCapture::Count(std::string_view text) const {
    size_t n = 0;
    for (const auto& line : _lines)
        if (line.text.find(text) != std::string::npos) ++n;
    return n;
}

}  // namespace engine

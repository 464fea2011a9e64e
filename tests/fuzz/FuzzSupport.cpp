// Shared pieces of the fuzz targets.
#include "FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>

#include "engine/Log.h"

namespace unbroken::fuzz {

void SilenceLog() {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
}

const std::filesystem::path& ScratchFolder(const char* target) {
    // The folder is made on the first call and kept for the process, so a later call gets that
    // same folder whatever target it names.
    static const std::filesystem::path folder = [target] {
        std::error_code ec;
        const auto base = std::filesystem::is_directory("/dev/shm", ec)
                              ? std::filesystem::path("/dev/shm")
                              : std::filesystem::temp_directory_path();
        const auto made =
            base / ("unbroken-fuzz-" + std::string(target) + "-" + std::to_string(getpid()));
        std::filesystem::create_directories(made);
        // The exit handler must be a plain function and can capture nothing, so the path reaches
        // it through this static. It is constructed before the handler is registered, and is
        // therefore destroyed only after the handler has run.
        static std::filesystem::path removed;
        removed = made;
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(removed, ignored);
        });
        return made;
    }();
    return folder;
}

StageCounts::StageCounts(const char* target, std::vector<const char*> stages)
    : _target(target), _stages(std::move(stages)), _reached(_stages.size(), 0) {}

// Runs at normal exit for a counter with static lifetime; a run ended by Broken aborts and prints
// no counts.
StageCounts::~StageCounts() {
    std::string line =
        "fuzz " + std::string(_target) + ": of " + std::to_string(_inputs) + " inputs";
    for (size_t i = 0; i < _stages.size(); ++i)
        line += ", " + std::to_string(_reached[i]) + " " + _stages[i];
    std::fprintf(stderr, "%s\n", line.c_str());
}

void WriteFile(const std::filesystem::path& file, const uint8_t* data, size_t size) {
    // The stream is a temporary, closed at the end of this statement, so the whole input is in the
    // file when the caller opens it.
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void Broken(const char* what) {
    std::fprintf(stderr, "fuzz: broken invariant: %s\n", what);
    std::abort();
}

}  // namespace unbroken::fuzz

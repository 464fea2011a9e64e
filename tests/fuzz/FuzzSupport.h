// Shared pieces of the fuzz targets: a silent log (each input would otherwise print its errors),
// the input as text, and a stop that libFuzzer reports as a finding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace unbroken::fuzz {

// Discards the engine's log lines for the rest of the run; call once per process.
void SilenceLog();

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A folder of this process for the target's files, in memory where the system has such a file
// system (the game syncs what it writes); removed at exit.
const std::filesystem::path& ScratchFolder(const char* target);

// Writes the input as a file.
void WriteFile(const std::filesystem::path& file, const uint8_t* data, size_t size);

// How many inputs reached each stage past the first checks, printed once at exit (for example
// "fuzz level: of 41151 inputs, 2639 parsed, 1079 built a level"), so a run shows whether its
// time went to the code behind those checks. Stages count in the order they are named.
class StageCounts {
  public:
    StageCounts(const char* target, std::vector<const char*> stages);
    ~StageCounts();
    StageCounts(const StageCounts&) = delete;
    StageCounts& operator=(const StageCounts&) = delete;

    void Input() { ++_inputs; }
    void Reached(size_t stage) { ++_reached.at(stage); }

  private:
    const char* _target;
    std::vector<const char*> _stages;
    std::vector<long> _reached;
    long _inputs = 0;
};

// A broken invariant: ends the run the way a crash does, so the input is kept as a finding.
[[noreturn]] void Broken(const char* what);

}  // namespace unbroken::fuzz

// Shared pieces of the fuzz targets: a silent log (each input would otherwise print its errors),
// the input as text, and a stop that libFuzzer reports as a finding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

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

// A broken invariant: ends the run the way a crash does, so the input is kept as a finding.
[[noreturn]] void Broken(const char* what);

}  // namespace unbroken::fuzz

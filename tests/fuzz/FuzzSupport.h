// Shared pieces of the fuzz targets: a silent log (each input would otherwise print its errors),
// the input as text, and a stop that libFuzzer reports as a finding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace unbroken::fuzz {

// Discards the engine's log lines for the rest of the run; call once per process.
void SilenceLog();

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A broken invariant: ends the run the way a crash does, so the input is kept as a finding.
[[noreturn]] void Broken(const char* what);

}  // namespace unbroken::fuzz

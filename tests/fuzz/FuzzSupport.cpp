// Shared pieces of the fuzz targets.
#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>

#include "engine/Log.h"

namespace unbroken::fuzz {

void SilenceLog() {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
}

void Broken(const char* what) {
    std::fprintf(stderr, "fuzz: broken invariant: %s\n", what);
    std::abort();
}

}  // namespace unbroken::fuzz

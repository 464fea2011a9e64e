// Starts and stops SDL's video, SDL2_ttf and SDL2_image for as long as an instance lives.
// Instances nest; the libraries stop when the last one goes.
#pragma once

#include <string>

namespace unbroken {

class SdlLibraries {
  public:
    // With `offscreen`, video uses SDL's offscreen driver without framebuffer acceleration, so
    // drawing needs no display (screenshots, tests, benchmarks).
    explicit SdlLibraries(bool offscreen);
    ~SdlLibraries();
    SdlLibraries(const SdlLibraries&) = delete;
    SdlLibraries& operator=(const SdlLibraries&) = delete;

    // Hands memory freed inside the heap back to the system. The allocator keeps the pages of a
    // freed block for reuse, so a large picture let go would still count as the process's
    // memory, and the holes it leaves seldom fit the next one exactly.
    static void ReturnFreedMemory();

    bool ok() const { return _ok; }
    const std::string& error() const { return _error; }

  private:
    bool _ok = false;
    std::string _error;
};

}  // namespace unbroken

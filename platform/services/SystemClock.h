// The wall clock as seconds since the Unix epoch, for time stamps of local service records.
#pragma once

#include <chrono>

namespace unbroken {

inline double SystemSeconds() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace unbroken

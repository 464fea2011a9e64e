// The process-wide platform values.
#include "common/Platform.h"

namespace unbroken {

Platform& Platform::Current() {
    static Platform platform;
    return platform;
}

}  // namespace unbroken

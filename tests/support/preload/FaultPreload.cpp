// Puts the fault-injecting file layer under a game binary started by a test: loaded with
// LD_PRELOAD, it installs the layer before main runs and arms the plan in UNBROKEN_FAULT
// (see FaultVfs::Parse), e.g. "write 1 full from" for a disk that is full from the first write.
#include <cstdio>
#include <cstdlib>

#include "support/FaultVfs.h"

namespace {

__attribute__((constructor)) void InstallFromEnvironment() {
    using unbroken::testing::FaultPlan;
    using unbroken::testing::FaultVfs;
    const char* text = std::getenv("UNBROKEN_FAULT");
    if (!text) return;
    FaultPlan plan;
    if (!FaultVfs::Parse(text, plan)) {
        std::fprintf(stderr, "fault layer: cannot read UNBROKEN_FAULT '%s'\n", text);
        return;
    }
    FaultVfs::Install();
    FaultVfs::Arm(plan);
}

}  // namespace

// A file layer under SQLite for fault injection: it wraps the platform's default file layer and,
// once armed, fails a chosen write, sync or lock of the profile's files ("user.db" and its
// journal) with the error a failing disk gives, as if the disk were full or broken or another
// process held the lock. Everything else passes through unchanged. The store's purchases file is
// written with the C library, not SQLite: the shim in preload/FaultFiles.cpp, linked or preloaded
// into a process, fails its writes and syncs by the same plan.
#pragma once

#include <string>

namespace unbroken::testing {

enum class FaultOp { Write, Sync, Lock };
// Whose files a plan fails: the profile's, the store's, or both.
enum class FaultFiles { All, Profile, Store };

struct FaultPlan {
    FaultOp op = FaultOp::Write;
    int nth = 1;              // the 1-based operation of that kind, counted from Arm, that fails
    int errorCode = 0;        // an SQLite result code, e.g. SQLITE_FULL; 0 picks the usual one
    bool persistent = false;  // every operation of the kind from the nth on fails (a full disk)
    FaultFiles files = FaultFiles::All;  // operations on other files are neither counted nor failed
};

class FaultVfs {
  public:
    // Registers the layer as SQLite's default; later calls do nothing. Connections opened
    // before keep the layer they were opened with.
    static void Install();
    static void Arm(const FaultPlan& plan);
    static void Disarm();
    // Operations of that kind on the profile's files since the last Arm (or since Install).
    static int Count(FaultOp op);
    // How many operations the armed plan has failed.
    static int Failures();
    // Counts an operation on one of the store's files; the SQLite result code the plan fails it
    // with, or 0 (SQLITE_OK) to let it through. Called by the C library shim.
    static int StoreFault(FaultOp op);
    // Reads a plan from text: "<write|sync|lock> <nth> [full|ioerr|busy] [from] [profile|store]".
    static bool Parse(const std::string& text, FaultPlan& plan);
    static const char* Name(FaultOp op);
};

}  // namespace unbroken::testing

// The fault-injecting file layer: a shim whose files forward every call to the default layer's
// file stored right behind them, counting and failing the armed operation.
#include "support/FaultVfs.h"

#include <sqlite3.h>

#include <cstring>
#include <sstream>

namespace unbroken::testing {
namespace {

// The one record that everything in the shim works from. Install fills the real layer, the vfs and
// the method table, Arm sets the plan and zeroes the tallies, and each write, sync or lock then
// passes through Decide, which reads the plan and updates the counts. SQLite keeps pointers to vfs
// and methods, so both must stay at a fixed address as long as any connection is open. The counts
// are indexed by the numeric value of FaultOp, so a new operation needs a larger array.
struct State {
    sqlite3_vfs* real = nullptr;
    sqlite3_vfs vfs{};
    sqlite3_io_methods methods{};
    bool armed = false;
    FaultPlan plan;
    int counts[3] = {0, 0, 0};
    int failures = 0;
};

// A function-local static is built on first use, so the state is ready even if a caller runs
// during static initialisation.
State& S() {
    static State state;
    return state;
}

// Our file, with the default layer's file right after it in the same allocation.
struct FaultFile {
    // Must stay the first member: SQLite only knows the sqlite3_file at the start, and the
    // callbacks cast that pointer back to FaultFile.
    sqlite3_file base;
    bool watched;  // one of the profile's files
};

// Steps over one whole FaultFile. With 8-byte pointers that is 16 bytes (pointer, bool, padding),
// so the default layer's file begins at byte 16 and stays aligned.
sqlite3_file* Real(sqlite3_file* file) {
    return reinterpret_cast<sqlite3_file*>(reinterpret_cast<FaultFile*>(file) + 1);
}

// The error for a plan whose errorCode is 0. The final return is reached only by a value outside
// the enum.
int DefaultError(FaultOp op) {
    switch (op) {
        case FaultOp::Write:
            return SQLITE_FULL;
        case FaultOp::Sync:
            return SQLITE_IOERR_FSYNC;
        case FaultOp::Lock:
            return SQLITE_IOERR_LOCK;
    }
    return SQLITE_IOERR;
}

// Counts the operation on a file of the group; returns the error to give instead of doing it, or
// SQLITE_OK.
int Decide(FaultOp op, FaultFiles group) {
    // The file filter comes first, so operations of the other group never move the count. It uses
    // the last plan even after Disarm.
    auto& s = S();
    if (s.plan.files != FaultFiles::All && s.plan.files != group) return SQLITE_OK;
    // Counted before the armed check, so Count keeps rising while nothing is armed. With nth 3,
    // operations 1 and 2 pass and 3 fails; 4 passes again unless the plan is persistent, in which
    // case 3 and all later ones fail.
    const int seen = ++s.counts[static_cast<int>(op)];
    if (!s.armed || s.plan.op != op) return SQLITE_OK;
    if (seen != s.plan.nth && !(s.plan.persistent && seen > s.plan.nth)) return SQLITE_OK;
    ++s.failures;
    return s.plan.errorCode ? s.plan.errorCode : DefaultError(op);
}

// Files that are not the profile's return here, before Decide, and so leave the counts alone.
int Fault(sqlite3_file* file, FaultOp op) {
    if (!reinterpret_cast<FaultFile*>(file)->watched) return SQLITE_OK;
    return Decide(op, FaultFiles::Profile);
}

int Close(sqlite3_file* f) {
    return Real(f)->pMethods->xClose(Real(f));
}
int Read(sqlite3_file* f, void* out, int amount, sqlite3_int64 offset) {
    return Real(f)->pMethods->xRead(Real(f), out, amount, offset);
}
// A failing write returns before the default layer is called, so none of its bytes reach the file.
// Sync and Lock follow the same pattern.
int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    if (int rc = Fault(f, FaultOp::Write)) return rc;
    return Real(f)->pMethods->xWrite(Real(f), data, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    return Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) {
    if (int rc = Fault(f, FaultOp::Sync)) return rc;
    return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    return Real(f)->pMethods->xFileSize(Real(f), size);
}
// SQLite raises a lock in steps, such as shared, reserved and exclusive, and each step is a call
// of its own, so one transaction can use up several counts. Unlock is not counted.
int Lock(sqlite3_file* f, int level) {
    if (int rc = Fault(f, FaultOp::Lock)) return rc;
    return Real(f)->pMethods->xLock(Real(f), level);
}
int Unlock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xUnlock(Real(f), level);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
    return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
    return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
int SectorSize(sqlite3_file* f) {
    return Real(f)->pMethods->xSectorSize(Real(f));
}
int DeviceCharacteristics(sqlite3_file* f) {
    return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
}
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) {
    Real(f)->pMethods->xShmBarrier(Real(f));
}
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
    return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
}
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    return Real(f)->pMethods->xFetch(Real(f), offset, amount, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) {
    return Real(f)->pMethods->xUnfetch(Real(f), offset, page);
}

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto& s = S();
    auto* ours = reinterpret_cast<FaultFile*>(file);
    ours->base.pMethods = nullptr;
    // The default layer gets its own vfs pointer and its own part of the allocation, because its
    // functions expect their own structures in both.
    int rc = s.real->xOpen(s.real, name, Real(file), flags, outFlags);
    // SQLite calls xClose only on files whose methods are set, so a failed open leaves them unset.
    if (Real(file)->pMethods == nullptr) return rc;
    // A substring match, so "user.db-journal" and "user.db-wal" are watched along with the
    // database. SQLite passes a null name for temporary files, which are left unwatched.
    ours->watched = name && std::strstr(name, "user.db") != nullptr;
    ours->base.pMethods = &s.methods;
    return rc;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    return S().real->xDelete(S().real, name, syncDir);
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
    return S().real->xAccess(S().real, name, flags, out);
}
int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return S().real->xFullPathname(S().real, name, size, out);
}
void* DlOpen(sqlite3_vfs*, const char* name) {
    return S().real->xDlOpen(S().real, name);
}
void DlError(sqlite3_vfs*, int size, char* out) {
    S().real->xDlError(S().real, size, out);
}
void (*DlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) {
    return S().real->xDlSym(S().real, handle, symbol);
}
void DlClose(sqlite3_vfs*, void* handle) {
    S().real->xDlClose(S().real, handle);
}
int Randomness(sqlite3_vfs*, int size, char* out) {
    return S().real->xRandomness(S().real, size, out);
}
int Sleep(sqlite3_vfs*, int micro) {
    return S().real->xSleep(S().real, micro);
}
int CurrentTime(sqlite3_vfs*, double* out) {
    return S().real->xCurrentTime(S().real, out);
}
int GetLastError(sqlite3_vfs*, int size, char* out) {
    // This entry may be null in a layer, hence the check; 0 then stands for no error number.
    return S().real->xGetLastError ? S().real->xGetLastError(S().real, size, out) : 0;
}
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
    return S().real->xCurrentTimeInt64(S().real, out);
}

}  // namespace

void FaultVfs::Install() {
    auto& s = S();
    // The guard also prevents a loop: once registered, the shim is itself the default, so a second
    // lookup would make it forward to itself.
    if (s.real) return;
    s.real = sqlite3_vfs_find(nullptr);
    // Version 3 tells SQLite that the shared-memory and fetch entries are present. The initialiser
    // is positional, so the order must match sqlite3_io_methods.
    s.methods = sqlite3_io_methods{3,
                                   Close,
                                   Read,
                                   Write,
                                   Truncate,
                                   Sync,
                                   FileSize,
                                   Lock,
                                   Unlock,
                                   CheckReservedLock,
                                   FileControl,
                                   SectorSize,
                                   DeviceCharacteristics,
                                   ShmMap,
                                   ShmLock,
                                   ShmBarrier,
                                   ShmUnmap,
                                   Fetch,
                                   Unfetch};
    sqlite3_vfs& v = s.vfs;
    // Version 2 is the first with xCurrentTimeInt64; the system-call entries of version 3 are not
    // offered.
    v.iVersion = 2;
    // SQLite allocates this many bytes per file, so it must cover both our header and the default
    // layer's file behind it.
    v.szOsFile = static_cast<int>(sizeof(FaultFile)) + s.real->szOsFile;
    v.mxPathname = s.real->mxPathname;
    v.zName = "unbroken-fault";
    v.xOpen = Open;
    v.xDelete = Delete;
    v.xAccess = Access;
    v.xFullPathname = FullPathname;
    v.xDlOpen = DlOpen;
    v.xDlError = DlError;
    v.xDlSym = DlSym;
    v.xDlClose = DlClose;
    v.xRandomness = Randomness;
    v.xSleep = Sleep;
    v.xCurrentTime = CurrentTime;
    v.xGetLastError = GetLastError;
    v.xCurrentTimeInt64 = CurrentTimeInt64;
    sqlite3_vfs_register(&v, 1);
}

// Zeroing the counts makes nth relative to this call: work done earlier, such as opening the
// database, does not use it up.
void FaultVfs::Arm(const FaultPlan& plan) {
    auto& s = S();
    s.plan = plan;
    s.armed = true;
    s.failures = 0;
    for (int& c : s.counts) c = 0;
}

void FaultVfs::Disarm() {
    S().armed = false;
}

int FaultVfs::Count(FaultOp op) {
    return S().counts[static_cast<int>(op)];
}

int FaultVfs::Failures() {
    return S().failures;
}

// Shares its counters with the profile's files. Under FaultFiles::All, a profile write followed by
// a store write makes the store's the second, so nth 2 fails that one.
int FaultVfs::StoreFault(FaultOp op) {
    return Decide(op, FaultFiles::Store);
}

const char* FaultVfs::Name(FaultOp op) {
    switch (op) {
        case FaultOp::Write:
            return "write";
        case FaultOp::Sync:
            return "sync";
        case FaultOp::Lock:
            return "lock";
    }
    return "?";
}

// "write 3 full from" fails the third and every later write with SQLITE_FULL; "sync 1" leaves
// errorCode 0, so DefaultError picks the code. The words after the number may come in any order,
// and the last of a kind wins. The plan is filled in while reading, so its contents count only
// when the result is true.
bool FaultVfs::Parse(const std::string& text, FaultPlan& plan) {
    std::istringstream in(text);
    std::string op, error, mode;
    // Counts start at 1, so an nth of 0 or less could never match and is refused, as is a missing
    // or non-numeric one.
    if (!(in >> op >> plan.nth) || plan.nth < 1) return false;
    if (op == "write")
        plan.op = FaultOp::Write;
    else if (op == "sync")
        plan.op = FaultOp::Sync;
    else if (op == "lock")
        plan.op = FaultOp::Lock;
    else
        return false;
    plan.errorCode = 0;
    plan.persistent = false;
    plan.files = FaultFiles::All;
    while (in >> mode) {
        if (mode == "full")
            plan.errorCode = SQLITE_FULL;
        else if (mode == "ioerr")
            plan.errorCode = SQLITE_IOERR;
        else if (mode == "busy")
            plan.errorCode = SQLITE_BUSY;
        else if (mode == "from")
            plan.persistent = true;
        else if (mode == "profile")
            plan.files = FaultFiles::Profile;
        else if (mode == "store")
            plan.files = FaultFiles::Store;
        else
            return false;
    }
    return true;
}

}  // namespace unbroken::testing

// The C library's write, fsync and fdatasync, replaced for fault injection in the process this is
// linked or preloaded into: on the store's purchases file (and the file written beside it) each
// call is counted and failed as the armed plan says (FaultVfs), with the errno a full or broken
// disk gives; every other call goes straight to the C library.
#include <dlfcn.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "support/FaultVfs.h"

namespace {

using unbroken::testing::FaultOp;
using unbroken::testing::FaultVfs;

bool IsStoreFile(int fd) {
    char link[64];
    char target[PATH_MAX];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t length = readlink(link, target, sizeof target - 1);
    if (length <= 0) return false;
    target[length] = '\0';
    const char* slash = std::strrchr(target, '/');
    return std::strncmp(slash ? slash + 1 : target, "purchases.json", 14) == 0;
}

// The errno to fail the call with, or 0 to let it through.
int StoreFault(int fd, FaultOp op) {
    if (!IsStoreFile(fd)) return 0;
    switch (FaultVfs::StoreFault(op)) {
        case SQLITE_OK:
            return 0;
        case SQLITE_FULL:
            return ENOSPC;
        default:
            return EIO;
    }
}

template <typename Function>
Function Next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" ssize_t write(int fd, const void* data, size_t size) {
    static const auto real = Next<ssize_t (*)(int, const void*, size_t)>("write");
    if (const int error = StoreFault(fd, FaultOp::Write)) {
        errno = error;
        return -1;
    }
    return real(fd, data, size);
}

extern "C" int fsync(int fd) {
    static const auto real = Next<int (*)(int)>("fsync");
    if (const int error = StoreFault(fd, FaultOp::Sync)) {
        errno = error;
        return -1;
    }
    return real(fd);
}

extern "C" int fdatasync(int fd) {
    static const auto real = Next<int (*)(int)>("fdatasync");
    if (const int error = StoreFault(fd, FaultOp::Sync)) {
        errno = error;
        return -1;
    }
    return real(fd);
}

// Write, flush, sync, check, rename: POSIX calls, as the standard streams cannot sync a file.
#include "platform/services/DurableFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace unbroken {
namespace {

std::string Reason(const std::string& step, const std::string& file) {
    return step + " " + file + ": " + std::strerror(errno);
}

// Writes and syncs the whole text into a new file; empty on success.
std::string WriteAndSync(const std::string& file, const std::string& text) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Reason("cannot create", file);
    std::string error;
    for (size_t done = 0; done < text.size() && error.empty();) {
        const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
        if (wrote > 0)
            done += static_cast<size_t>(wrote);
        else if (wrote < 0 && errno == EINTR)
            continue;
        else
            error = Reason("cannot write", file);
    }
    if (error.empty() && ::fsync(fd) != 0) error = Reason("cannot sync", file);
    if (::close(fd) != 0 && error.empty()) error = Reason("cannot close", file);
    return error;
}

}  // namespace

std::string ReplaceFileDurably(const std::string& path, const std::string& text) {
    const std::string temporary = path + ".tmp";
    std::string error = WriteAndSync(temporary, text);
    if (error.empty() && std::rename(temporary.c_str(), path.c_str()) != 0)
        error = Reason("cannot rename over", path);
    if (!error.empty()) {
        std::remove(temporary.c_str());
        return error;
    }
    // The rename is only kept once the folder's entry is on the disk too.
    const std::string folder = std::filesystem::path(path).parent_path().string();
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        if (::fsync(fd) != 0) error = Reason("cannot sync the folder of", path);
        ::close(fd);
    }
    return error;
}

std::string KeepUnreadableFile(const std::string& path) {
    std::error_code ec;
    for (int n = 1; n < 1000; ++n) {
        const std::string kept = path + ".unreadable" + (n == 1 ? "" : "-" + std::to_string(n));
        if (std::filesystem::exists(kept, ec)) continue;
        std::filesystem::rename(path, kept, ec);
        return ec ? std::string() : kept;
    }
    return {};
}

}  // namespace unbroken

// Folder listing for change detection.
#include "platform/web/FolderSignature.h"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace unbroken {

std::string FolderSignature(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<std::string> lines;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code entryError;
        if (!it->is_regular_file(entryError)) continue;
        const auto size = it->file_size(entryError);
        // libc++ counts file times in a 128-bit integer; nanoseconds fit in 64 bits.
        const auto written =
            static_cast<long long>(it->last_write_time(entryError).time_since_epoch().count());
        lines.push_back(it->path().filename().string() + " " + std::to_string(size) + " " +
                        std::to_string(written));
    }
    // Directory order is not promised, the comparison needs one.
    std::sort(lines.begin(), lines.end());
    std::string signature;
    for (const auto& line : lines) signature += line + "\n";
    return signature;
}

}  // namespace unbroken

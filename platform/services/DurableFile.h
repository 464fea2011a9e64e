// Small files the local services keep beside the profile (purchases, the notification schedule),
// replaced so that a crash or a failing disk leaves either the old file or the whole new one.
#pragma once

#include <string>

namespace unbroken {

// Writes `text` to a file beside `path`, flushes and syncs it, checks each step, then renames it
// over `path` and syncs the folder. Empty on success, else why it failed; `path` is then
// untouched and the file beside it removed.
std::string ReplaceFileDurably(const std::string& path, const std::string& text);

// Moves a file that cannot be read out of the way, to `path` + ".unreadable" (or ".unreadable-2",
// "-3"... when such a file is already kept), so that a new file never replaces what it held.
// The name it was kept under, or empty when it could not be moved.
std::string KeepUnreadableFile(const std::string& path);

}  // namespace unbroken

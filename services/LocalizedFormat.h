// The text of a string id in the current language with its placeholders filled in; the
// missing-string marker when no localisation service runs.
#pragma once

#include <string>
#include <vector>

namespace unbroken {

std::string LocalizedFormat(const std::string& id, const std::vector<std::string>& values = {});

}  // namespace unbroken

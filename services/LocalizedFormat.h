// The text of a string id in the current language with its placeholders filled in; the
// missing-string marker when no localisation service runs.
#pragma once

#include <string>
#include <vector>

namespace unbroken {

std::string LocalizedFormat(const std::string& id, const std::vector<std::string>& values = {});

// The same for a text about a count: the count's plural form of the id where the table has one
// ("1 level", "7 levels"), filled in with the count.
std::string LocalizedCountFormat(const std::string& id, long long count);

}  // namespace unbroken

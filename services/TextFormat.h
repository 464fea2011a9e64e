// Composite formatting of texts: "{0}", "{1}", ... are replaced by the arguments, "{{" and "}}"
// stand for single braces. A placeholder may carry a zero-padding width ("{0:00}") that applies
// to arguments written as whole numbers. Placeholders without an argument stay as they are, so
// a translation with a stray brace still shows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace unbroken {

std::string FormatText(std::string_view format, const std::vector<std::string>& args);

}  // namespace unbroken

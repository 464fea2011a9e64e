// Composite formatting of texts, the one formatter of the game's texts and of its SQL table
// names: "{0}", "{1}", ... are replaced by the arguments, "{{" and "}}" stand for single braces.
// A placeholder may carry a zero-padding width ("{0:00}") that applies to arguments written as
// whole numbers. By default a placeholder without an argument, or one that is not a number,
// stays as it is, so a translation with a stray brace still shows; the strict form throws
// std::invalid_argument instead, for formats written by the program itself.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace unbroken {

enum class PlaceholderCheck { Lenient, Strict };

std::string FormatText(std::string_view format, const std::vector<std::string>& args,
                       PlaceholderCheck check = PlaceholderCheck::Lenient);

}  // namespace unbroken

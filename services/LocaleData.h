// One entry of a string table: the string id and its text in one language.
#pragma once

#include <string>

namespace unbroken {

struct LocaleData {
    std::string LocaleId;
    std::string Text;

    std::string ToString() const { return "[id=" + LocaleId + ", Text=" + Text + "]"; }
};

}  // namespace unbroken

// Escaping text for use inside an address: the text's UTF-8 bytes, letters, digits and "-._~"
// kept, a space written as "+", every other byte as %XX (upper-case hexadecimal).
#pragma once

#include <string>
#include <string_view>

namespace engine {

std::string EscapeURL(std::string_view text);

}  // namespace engine

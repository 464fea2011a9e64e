// location.hash, navigator.share and the clipboard, through emscripten.
#include "platform/web/BrowserFigureLink.h"

#include <emscripten.h>

#include <algorithm>
#include <cctype>

namespace {

// clang-format off
EM_JS(int, unbroken_hash_copy, (char* out, int size), {
    var hash = location.hash || "";
    if (out) stringToUTF8(hash, out, size);
    return lengthBytesUTF8(hash) + 1;
});

EM_JS(void, unbroken_share_link, (const char* code), {
    var link = location.href.split("#")[0] + "#f=" + UTF8ToString(code);
    if (navigator.share) {
        navigator.share({title: document.title, url: link}).catch(function() {});
    } else if (navigator.clipboard && navigator.clipboard.writeText) {
        navigator.clipboard.writeText(link).catch(function() {});
    }
});
// clang-format on

// A code is base64url; anything else is not put into a link.
bool IsCode(const std::string& code) {
    return !code.empty() && std::all_of(code.begin(), code.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '-' || c == '_';
    });
}

}  // namespace

namespace unbroken {

std::string BrowserFigureLink::CodeInAddress() {
    std::string hash(static_cast<size_t>(unbroken_hash_copy(nullptr, 0)), '\0');
    unbroken_hash_copy(hash.data(), static_cast<int>(hash.size()));
    hash.pop_back();
    constexpr const char* Prefix = "#f=";
    if (hash.rfind(Prefix, 0) != 0) return {};
    // The game reads it as untrusted input; here it is only cut out of the address.
    return hash.substr(3);
}

void BrowserFigureLink::Share(const std::string& code) {
    if (IsCode(code)) unbroken_share_link(code.c_str());
}

}  // namespace unbroken

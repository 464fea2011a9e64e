// Damaged copies of a share code, as a mistyped, cut or doubled link gives them: one to three
// edits (a character replaced, dropped or added, the text cut short, a piece of it repeated),
// the characters drawn from the code's alphabet and from what a paste brings along.
#pragma once

#include <random>
#include <string>

namespace unbroken::testing {

inline std::string MutatedCode(const std::string& valid, std::mt19937& random) {
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
    static const std::string alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_+/=. %#";
    std::string code = valid;
    const int edits = 1 + static_cast<int>(pick(3));
    for (int e = 0; e < edits && !code.empty(); ++e) {
        switch (pick(5)) {
            case 0:
                code[pick(code.size())] = alphabet[pick(alphabet.size())];
                break;
            case 1:
                code.erase(pick(code.size()), 1);
                break;
            case 2:
                code.insert(pick(code.size() + 1), 1, alphabet[pick(alphabet.size())]);
                break;
            case 3:
                code.resize(pick(code.size()));
                break;
            default:
                code += code.substr(pick(code.size()));
                break;
        }
    }
    return code;
}

}  // namespace unbroken::testing

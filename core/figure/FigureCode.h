// The share code of a figure: a short text that carries the figure itself, so a friend's game
// can rebuild it. Its binary form (version, counts, points on the grid, lines and arcs, a
// checksum) is written in base64url; docs/figures.md describes it byte by byte. A code from
// outside is untrusted: every fault is refused with its kind, never by a crash or a long wait.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/figure/Figure.h"
#include "core/figure/Playable.h"

namespace unbroken::figures {

constexpr int CodeVersion = 1;
// Figure units per grid step; points and radii are stored in whole steps.
constexpr double CodeGrid = 5;
constexpr int MaxCodePoints = 64;  // a point index takes six bits
constexpr int MaxCodeLines = 96;
// Longer text is refused before it is read: no figure within the limits needs more.
constexpr size_t MaxCodeLength = 600;
// Walks the search may spend on a code's figure: enough for any figure a person draws, and
// a bound on the time a hostile one can take.
constexpr long CodeSolveBudget = 100000;

enum class CodeFault {
    None,
    Malformed,     // not base64url, cut short, a wrong checksum, an item out of range
    TooLarge,      // longer than any figure within the limits, or more points or lines
    NewerVersion,  // written by a later version of the game
    BrokenRules,   // a figure the rules refuse: no single stroke, lines too close, ...
};

struct DecodedFigure {
    CodeFault fault = CodeFault::None;
    std::string detail;  // for the log: what exactly was wrong
    Figure figure;
    Playable playable;  // the level to play, when fault is None
};

// The figure's points and radii rounded to the grid. Empty when the figure has more points or
// lines than a code holds, or a point off the grid's range.
std::string EncodeFigure(const Figure& figure);
// The binary form without the base64url text, checksum included.
std::vector<uint8_t> FigureBytes(const Figure& figure);

// `solveBudget` bounds the search for a stroke; a smaller one lets the editor judge a figure a
// slice at a time (playable.unsure tells that the budget ran out).
DecodedFigure DecodeFigure(std::string_view code, long solveBudget = CodeSolveBudget);
// The binary form; the checksum is checked first.
DecodedFigure DecodeFigureBytes(const std::vector<uint8_t>& bytes,
                                long solveBudget = CodeSolveBudget);

// The string id of the message that tells the player why a code was refused.
const char* CodeFaultTextId(CodeFault fault);

// The checksum the binary form ends with (CRC-16/CCITT-FALSE).
uint16_t CodeChecksum(const uint8_t* data, size_t size);

std::string Base64UrlEncode(const std::vector<uint8_t>& bytes);
// False on any character outside the alphabet or a length no encoding gives.
bool Base64UrlDecode(std::string_view text, std::vector<uint8_t>& bytes);

}  // namespace unbroken::figures

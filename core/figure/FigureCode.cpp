// Writing and reading the share code. Reading checks, in this order: the text's length and
// alphabet, the checksum, the version, the counts, each item's range, and last the rules,
// with a bounded search, so the cheap refusals come first and nothing unbounded runs.
#include "core/figure/FigureCode.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace unbroken::figures {

namespace {

// A character's position here is the six-bit value it stands for, and encoder and decoder share
// the table, so reordering it would make existing codes unreadable.
constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr int Header = 3;   // version, point count, line count
constexpr int Trailer = 2;  // the checksum
// These fill the low four bits of a line's 16-bit word, under six bits for each end point.
constexpr int ArcBit = 1 << 3, FlipBit = 1 << 2, LongBit = 1 << 1, SpareBit = 1;

// Rounds to the nearest step with halves away from zero: 12.5 units become 3 steps, -12.5 become
// -3.
int Steps(double units) {
    return static_cast<int>(std::lround(units / CodeGrid));
}

// Used for refusals before the search; the result carries an empty figure, so nothing half-read
// reaches the caller.
DecodedFigure Fault(CodeFault fault, std::string detail) {
    DecodedFigure decoded;
    decoded.fault = fault;
    decoded.detail = std::move(detail);
    return decoded;
}

}  // namespace

// Works bit by bit, highest bit first: each byte is folded into the top of the register, and a one
// shifted out folds in the polynomial 0x1021. The start value 0xFFFF makes leading zero bytes
// count.
uint16_t CodeChecksum(const uint8_t* data, size_t size) {
    uint16_t crc = 0xFFFF;
    for (size_t i = 0; i < size; ++i) {
        crc ^= static_cast<uint16_t>(data[i] << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = static_cast<uint16_t>(crc & 0x8000 ? (crc << 1) ^ 0x1021 : crc << 1);
    }
    return crc;
}

// Old bits shift off the top of the buffer unharmed, since only the lowest `bits` bits are still
// waiting. The byte 0xFF gives '_' (63), then its last two bits padded to 48, 'w'. No '=' is
// added.
std::string Base64UrlEncode(const std::vector<uint8_t>& bytes) {
    std::string text;
    uint32_t buffer = 0;
    int bits = 0;
    for (uint8_t byte : bytes) {
        buffer = (buffer << 8) | byte;
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            text += Alphabet[(buffer >> bits) & 63];
        }
    }
    if (bits > 0) text += Alphabet[(buffer << (6 - bits)) & 63];
    return text;
}

// Each byte is taken as soon as eight bits have gathered. "_w" gives 0xFF with four zero bits
// over, while "_x" leaves a one there and is refused, so two texts can't stand for the same bytes.
// On false, `bytes` may hold a partial result.
bool Base64UrlDecode(std::string_view text, std::vector<uint8_t>& bytes) {
    bytes.clear();
    // One character left over carries fewer than eight bits: no encoding ends so.
    if (text.size() % 4 == 1) return false;
    uint32_t buffer = 0;
    int bits = 0;
    for (char c : text) {
        const char* at = std::find(Alphabet, Alphabet + 64, c);
        if (at == Alphabet + 64 || c == '\0') return false;
        buffer = (buffer << 6) | static_cast<uint32_t>(at - Alphabet);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<uint8_t>((buffer >> bits) & 0xFF));
        }
    }
    // The padding bits of the last character are zero in a code this game wrote.
    return (buffer & ((1u << bits) - 1)) == 0;
}

// An empty result means the figure doesn't fit the format. A straight-sided triangle takes 3 + 6 +
// 6 + 2 = 17 bytes, or 23 characters; 64 points and 96 arcs take 421 bytes, or 562 characters,
// within MaxCodeLength.
std::vector<uint8_t> FigureBytes(const Figure& figure) {
    const int points = static_cast<int>(figure.points.size());
    const int lines = static_cast<int>(figure.lines.size());
    if (points < 1 || points > MaxCodePoints || lines < 1 || lines > MaxCodeLines) return {};
    std::vector<uint8_t> bytes{static_cast<uint8_t>(CodeVersion), static_cast<uint8_t>(points),
                               static_cast<uint8_t>(lines)};
    for (const Vec& p : figure.points) {
        const int x = Steps(p.x), y = Steps(p.y);
        // A signed byte holds the steps, so coordinates run from -640 to 635 units.
        if (x < -128 || x > 127 || y < -128 || y > 127) return {};
        bytes.push_back(static_cast<uint8_t>(static_cast<int8_t>(x)));
        bytes.push_back(static_cast<uint8_t>(static_cast<int8_t>(y)));
    }
    for (const FigureLine& l : figure.lines) {
        if (l.a < 0 || l.a >= points || l.b < 0 || l.b >= points) return {};
        // Flip and long-way marks left on a straight line are dropped, because the decoder refuses
        // them there.
        const int flags = (l.arc ? ArcBit : 0) | (l.arc && l.flip ? FlipBit : 0) |
                          (l.arc && l.longWay ? LongBit : 0);
        // For a = 5, b = 12 and a flipped arc: 5120 + 192 + 12 = 0x14CC, stored high byte first.
        const int packed = (l.a << 10) | (l.b << 4) | flags;
        bytes.push_back(static_cast<uint8_t>(packed >> 8));
        bytes.push_back(static_cast<uint8_t>(packed & 0xFF));
        if (l.arc) {
            // Rounded up: a radius below half the chord would be drawn as a half circle.
            const int radius = static_cast<int>(std::ceil(l.radius / CodeGrid - 1e-9));
            // One byte of steps limits a radius to 1275 units; 26 units become 6 steps and are
            // read back as 30.
            if (radius < 1 || radius > 255) return {};
            bytes.push_back(static_cast<uint8_t>(radius));
        }
    }
    const uint16_t crc = CodeChecksum(bytes.data(), bytes.size());
    bytes.push_back(static_cast<uint8_t>(crc >> 8));
    bytes.push_back(static_cast<uint8_t>(crc & 0xFF));
    return bytes;
}

std::string EncodeFigure(const Figure& figure) {
    const std::vector<uint8_t> bytes = FigureBytes(figure);
    return bytes.empty() ? std::string() : Base64UrlEncode(bytes);
}

DecodedFigure DecodeFigure(std::string_view code, long solveBudget) {
    if (code.size() > MaxCodeLength) return Fault(CodeFault::TooLarge, "code too long");
    std::vector<uint8_t> bytes;
    if (!Base64UrlDecode(code, bytes)) return Fault(CodeFault::Malformed, "not base64url");
    return DecodeFigureBytes(bytes, solveBudget);
}

DecodedFigure DecodeFigureBytes(const std::vector<uint8_t>& bytes, long solveBudget) {
    if (bytes.size() < Header + Trailer) return Fault(CodeFault::Malformed, "too short");
    const size_t body = bytes.size() - Trailer;
    const uint16_t stored = static_cast<uint16_t>((bytes[body] << 8) | bytes[body + 1]);
    // Since this comes before the version check, a later format must keep the same trailing
    // checksum for its codes to be reported as newer rather than malformed.
    if (CodeChecksum(bytes.data(), body) != stored)
        return Fault(CodeFault::Malformed, "wrong checksum");
    if (bytes[0] == 0) return Fault(CodeFault::Malformed, "version 0");
    if (bytes[0] > CodeVersion) return Fault(CodeFault::NewerVersion, "newer version");
    const int points = bytes[1], lines = bytes[2];
    if (points > MaxCodePoints || lines > MaxCodeLines)
        return Fault(CodeFault::TooLarge, "too many points or lines");
    if (points < 2 || lines < 1) return Fault(CodeFault::Malformed, "no figure");

    DecodedFigure decoded;
    Figure& figure = decoded.figure;
    size_t at = Header;
    // Measured against `body`, so no item can be read out of the checksum bytes.
    auto need = [&](size_t count) { return at + count <= body; };
    if (!need(2 * static_cast<size_t>(points))) return Fault(CodeFault::Malformed, "cut short");
    std::set<std::pair<int, int>> spots;
    for (int i = 0; i < points; ++i) {
        const int x = static_cast<int8_t>(bytes[at]), y = static_cast<int8_t>(bytes[at + 1]);
        at += 2;
        // Compared in grid steps: points at 0 and 2 units both land on step 0, so a figure can
        // encode and still be refused here.
        if (!spots.insert({x, y}).second)
            return Fault(CodeFault::BrokenRules, "two points on one spot");
        figure.points.push_back({x * CodeGrid, y * CodeGrid});
    }
    std::set<std::pair<int, int>> joined;
    for (int i = 0; i < lines; ++i) {
        if (!need(2)) return Fault(CodeFault::Malformed, "cut short");
        const int packed = (bytes[at] << 8) | bytes[at + 1];
        at += 2;
        FigureLine l;
        l.a = packed >> 10;
        l.b = (packed >> 4) & 63;
        // Refusing the spare bit keeps it free to gain a meaning under a later version.
        if (packed & SpareBit) return Fault(CodeFault::Malformed, "unknown line flag");
        if (l.a >= points || l.b >= points) return Fault(CodeFault::Malformed, "no such point");
        l.arc = packed & ArcBit;
        l.flip = packed & FlipBit;
        l.longWay = packed & LongBit;
        if (!l.arc && (l.flip || l.longWay))
            return Fault(CodeFault::Malformed, "arc flags on a straight line");
        if (l.arc) {
            if (!need(1)) return Fault(CodeFault::Malformed, "cut short");
            const int radius = bytes[at++];
            if (radius == 0) return Fault(CodeFault::Malformed, "arc of no radius");
            l.radius = radius * CodeGrid;
        }
        if (l.a == l.b) return Fault(CodeFault::BrokenRules, "a line from a point to itself");
        // Smaller index first, so 3 to 7 and 7 to 3 are the same pair. Arcs count too: an arc and
        // a straight line can't share both ends.
        if (!joined.insert({std::min(l.a, l.b), std::max(l.a, l.b)}).second)
            return Fault(CodeFault::BrokenRules, "two lines join the same two points");
        figure.lines.push_back(l);
    }
    // With the checks above, this makes the counts account for each byte of the body.
    if (at != body) return Fault(CodeFault::Malformed, "bytes after the figure");
    // A caller can lower the search budget but not raise it past CodeSolveBudget.
    decoded.playable = MakePlayable(figure, std::min(solveBudget, CodeSolveBudget));
    // Unlike the earlier refusals, this one keeps the decoded figure and the playable result
    // beside the fault.
    if (!decoded.playable.ok) {
        decoded.fault = CodeFault::BrokenRules;
        decoded.detail = decoded.playable.reason;
    }
    return decoded;
}

const char* CodeFaultTextId(CodeFault fault) {
    switch (fault) {
        case CodeFault::None:
            return "";
        case CodeFault::Malformed:
            return "figure_code_malformed";
        case CodeFault::TooLarge:
            return "figure_code_too_large";
        case CodeFault::NewerVersion:
            return "figure_code_newer";
        case CodeFault::BrokenRules:
            return "figure_code_rules";
    }
    // Reached only by a value outside the enum's names; without a default case, compilers can warn
    // when a new fault lacks a text.
    return "figure_code_malformed";
}

}  // namespace unbroken::figures

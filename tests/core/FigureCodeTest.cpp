// The share code: a figure survives the round trip and stays short; every kind of bad code is
// refused with its own fault; thousands of mutated codes are refused cleanly.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "core/figure/FigureCode.h"
#include "engine/Log.h"
#include "support/MutatedCodes.h"

namespace unbroken::figures {
namespace {

// A house with both diagonals, a roof and an arc under its floor: seven points, twelve lines.
Figure House() {
    Figure f;
    const Vec bl{-200, -250}, br{200, -250}, tr{200, 50}, tl{-200, 50}, centre{0, -100};
    f.Poly({bl, {0, -250}, br, tr, tl}, true);
    for (Vec corner : {bl, br, tr, tl}) f.Line(corner, centre);
    f.Line(tl, {0, 300});
    f.Line({0, 300}, tr);
    f.Arc(bl, br, 260, true);
    return f;
}

// The bytes of `figure` after `edit`, with the checksum made right again, so the reader gets
// past it to the item the edit broke.
std::vector<uint8_t> Resealed(std::vector<uint8_t> bytes,
                              const std::function<void(std::vector<uint8_t>&)>& edit) {
    bytes.resize(bytes.size() - 2);
    edit(bytes);
    const uint16_t crc = CodeChecksum(bytes.data(), bytes.size());
    bytes.push_back(static_cast<uint8_t>(crc >> 8));
    bytes.push_back(static_cast<uint8_t>(crc & 0xFF));
    return bytes;
}

TEST(FigureCode, AFigureComesBackAsItWasAndPlays) {
    const Figure house = House();
    const std::string code = EncodeFigure(house);
    ASSERT_FALSE(code.empty());
    // Seven points and twelve lines of a figure in a few dozen characters.
    EXPECT_LT(code.size(), 64u) << code;
    for (char c : code)
        EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_');

    const DecodedFigure decoded = DecodeFigure(code);
    ASSERT_EQ(decoded.fault, CodeFault::None) << decoded.detail;
    ASSERT_EQ(decoded.figure.points.size(), house.points.size());
    for (size_t i = 0; i < house.points.size(); ++i) {
        EXPECT_DOUBLE_EQ(decoded.figure.points[i].x, house.points[i].x);
        EXPECT_DOUBLE_EQ(decoded.figure.points[i].y, house.points[i].y);
    }
    ASSERT_EQ(decoded.figure.lines.size(), house.lines.size());
    const FigureLine& arc = decoded.figure.lines.back();
    EXPECT_TRUE(arc.arc);
    EXPECT_TRUE(arc.flip);
    EXPECT_DOUBLE_EQ(arc.radius, 260);
    EXPECT_TRUE(decoded.playable.ok);
    EXPECT_EQ(decoded.playable.level["hintOrder"].size(), house.lines.size() + 1);
    EXPECT_EQ(EncodeFigure(decoded.figure), code);
}

// A code written once must read the same in every later game: the form is fixed.
TEST(FigureCode, TheFormIsFixed) {
    EXPECT_EQ(EncodeFigure(House()), "AQcM2M4AzijOKArYCgDsADwAEAQgCDAMQBAAAFAIUAxQEFAQYBgwACw0HVc");
}

TEST(FigureCode, PointsAreKeptOnTheGrid) {
    Figure f = House();
    f.points[0] = {-201.4, -247.6};
    const DecodedFigure decoded = DecodeFigure(EncodeFigure(f));
    ASSERT_EQ(decoded.fault, CodeFault::None) << decoded.detail;
    EXPECT_DOUBLE_EQ(decoded.figure.points[0].x, -200);
    EXPECT_DOUBLE_EQ(decoded.figure.points[0].y, -250);
}

TEST(FigureCode, AFigureBeyondTheCodesLimitsHasNoCode) {
    Figure far = House();
    far.points[0] = {700, 0};
    EXPECT_EQ(EncodeFigure(far), "");
    Figure many;
    for (int i = 0; i <= MaxCodePoints; ++i) many.points.push_back({i * 5.0, 0});
    many.lines.push_back({0, 1});
    EXPECT_EQ(EncodeFigure(many), "");
}

struct BadCode {
    const char* name;
    std::function<std::string()> code;
    CodeFault fault;
};

std::string Sealed(const std::function<void(std::vector<uint8_t>&)>& edit) {
    return Base64UrlEncode(Resealed(FigureBytes(House()), edit));
}

std::string Valid() {
    return EncodeFigure(House());
}

TEST(FigureCode, EachBadCodeIsRefusedWithItsFault) {
    const BadCode cases[] = {
        {"empty", [] { return std::string(); }, CodeFault::Malformed},
        {"outside the alphabet", [] { return Valid().replace(3, 1, "+"); }, CodeFault::Malformed},
        {"a space", [] { return " " + Valid(); }, CodeFault::Malformed},
        {"a zero byte", [] { return Valid() + std::string(1, '\0') + "AA"; }, CodeFault::Malformed},
        {"one character left over", [] { return Valid() + "A"; }, CodeFault::Malformed},
        {"cut short", [] { return Valid().substr(0, 20); }, CodeFault::Malformed},
        {"a character changed",
         [] {
             std::string c = Valid();
             c[10] = c[10] == 'A' ? 'B' : 'A';
             return c;
         },
         CodeFault::Malformed},
        {"too long to read", [] { return std::string(MaxCodeLength + 1, 'A'); },
         CodeFault::TooLarge},
        {"version 0", [] { return Sealed([](auto& b) { b[0] = 0; }); }, CodeFault::Malformed},
        {"a newer version", [] { return Sealed([](auto& b) { b[0] = CodeVersion + 1; }); },
         CodeFault::NewerVersion},
        {"too many points", [] { return Sealed([](auto& b) { b[1] = MaxCodePoints + 1; }); },
         CodeFault::TooLarge},
        {"too many lines", [] { return Sealed([](auto& b) { b[2] = MaxCodeLines + 1; }); },
         CodeFault::TooLarge},
        {"no lines", [] { return Sealed([](auto& b) { b[2] = 0; }); }, CodeFault::Malformed},
        {"more lines than written", [] { return Sealed([](auto& b) { b[2] += 1; }); },
         CodeFault::Malformed},
        {"bytes after the figure", [] { return Sealed([](auto& b) { b.push_back(0); }); },
         CodeFault::Malformed},
        {"a line to a missing point", [] { return Sealed([](auto& b) { b[3 + 2 * 7] = 0xFC; }); },
         CodeFault::Malformed},
        {"the spare flag", [] { return Sealed([](auto& b) { b[3 + 2 * 7 + 1] |= 1; }); },
         CodeFault::Malformed},
        {"two points on one spot", [] { return Sealed([](auto& b) { b[5] = b[3], b[6] = b[4]; }); },
         CodeFault::BrokenRules},
        {"a line from a point to itself",
         // The first line joins points 0 and 1; make it 0 to 0.
         [] { return Sealed([](auto& b) { b[3 + 2 * 7 + 1] &= 0x0F; }); }, CodeFault::BrokenRules},
        {"four odd points",
         [] {
             Figure f;
             f.Line({-200, 0}, {0, 0});
             f.Line({0, 0}, {200, 0});
             f.Line({0, 0}, {0, -200});
             f.Line({0, 0}, {0, 200});
             f.Line({0, 200}, {150, 350});
             return EncodeFigure(f);
         },
         CodeFault::BrokenRules},
        {"two pieces",
         [] {
             Figure f;
             f.Line({-300, 0}, {-100, 0});
             f.Line({100, 0}, {300, 0});
             return EncodeFigure(f);
         },
         CodeFault::BrokenRules},
        {"lines crossing away from a point",
         [] {
             Figure f;
             f.Line({-200, -200}, {200, 200});
             f.Line({200, 200}, {200, -200});
             f.Line({200, -200}, {-200, 200});
             return EncodeFigure(f);
         },
         CodeFault::BrokenRules},
    };
    engine::LogSilence quiet;
    for (const BadCode& c : cases) {
        const std::string code = c.code();
        const DecodedFigure decoded = DecodeFigure(code);
        EXPECT_EQ(decoded.fault, c.fault)
            << c.name << ": " << code << " (" << decoded.detail << ")";
        EXPECT_FALSE(decoded.detail.empty()) << c.name;
        EXPECT_NE(std::string(CodeFaultTextId(decoded.fault)), "") << c.name;
    }
}

TEST(FigureCode, Base64UrlRefusesWhatNoEncodingGives) {
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(Base64UrlDecode("AQID", bytes));
    EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_TRUE(Base64UrlDecode("AQI", bytes));
    EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 2}));
    EXPECT_FALSE(Base64UrlDecode("AQJ", bytes));  // padding bits set
    EXPECT_FALSE(Base64UrlDecode("AQ=", bytes));
    EXPECT_EQ(Base64UrlEncode({0xFB, 0xFF}), "-_8");
}

// Ten thousand edits of a valid code, as a mistyped or damaged link gives: each is refused
// with a fault or still reads as a figure the rules accept, and never crashes or hangs.
TEST(FigureCode, MutatedCodesAreRefusedCleanly) {
    engine::LogSilence quiet;
    const std::string valid = Valid();
    std::mt19937 random(25);
    int refused = 0, accepted = 0;
    for (int n = 0; n < 10000; ++n) {
        const std::string code = unbroken::testing::MutatedCode(valid, random);
        const DecodedFigure decoded = DecodeFigure(code);
        if (decoded.fault == CodeFault::None) {
            ++accepted;
            EXPECT_TRUE(decoded.playable.ok) << code;
        } else {
            ++refused;
            EXPECT_FALSE(decoded.playable.ok) << code;
        }
    }
    EXPECT_EQ(refused + accepted, 10000);
    // The checksum lets almost no damaged code through.
    EXPECT_GT(refused, 9900);
}

// Edits behind a checksum made right again reach every item of the reader.
TEST(FigureCode, ResealedByteEditsAreRefusedOrPlayable) {
    engine::LogSilence quiet;
    const std::vector<uint8_t> valid = FigureBytes(House());
    std::mt19937 random(2025);
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
    int faults[5] = {};
#ifdef UNBROKEN_SANITIZED
    constexpr int Edits = 120;  // each accepted one is judged whole, slow under the sanitizers
#else
    constexpr int Edits = 1000;
#endif
    for (int n = 0; n < Edits; ++n) {
        const std::vector<uint8_t> bytes = Resealed(valid, [&](std::vector<uint8_t>& b) {
            // Every tenth edit is on the version byte, so a short run meets it too.
            if (n % 10 == 0)
                b[0] ^= static_cast<uint8_t>(1 << pick(8));
            else if (pick(4) == 0)
                b.resize(pick(b.size()));
            else
                b[pick(b.size())] ^= static_cast<uint8_t>(1 << pick(8));
        });
        const DecodedFigure decoded = DecodeFigureBytes(bytes);
        ++faults[static_cast<int>(decoded.fault)];
        EXPECT_EQ(decoded.fault == CodeFault::None, decoded.playable.ok);
    }
    EXPECT_GT(faults[static_cast<int>(CodeFault::Malformed)], 0);
    EXPECT_GT(faults[static_cast<int>(CodeFault::BrokenRules)], 0);
    EXPECT_GT(faults[static_cast<int>(CodeFault::NewerVersion)], 0);
}

}  // namespace
}  // namespace unbroken::figures

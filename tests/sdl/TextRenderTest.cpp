// Texts drawn through SDL2_ttf with the font fallback chain: present where they belong, every
// script of the shipped languages without missing-glyph boxes, the CJK face chosen by font,
// fitting, turning and the texture cache.
#include <algorithm>

#include "engine/ui/Text.h"
#include "sdl/RenderFixture.h"

namespace unbroken::testing {
namespace {

constexpr engine::Color TextColour{0.12f, 0.14f, 0.19f, 1};

struct Box {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    bool empty() const { return x1 < 0; }
    int width() const { return x1 - x0 + 1; }
    int height() const { return y1 - y0 + 1; }
};

class TextRenderTest : public RenderTest {
  protected:
    engine::Text& Caption(const std::string& text, engine::Vec2 size = {1000, 160},
                          float fontSize = 80, const std::string& font = "NotoSans-Regular") {
        if (!_node) _node = &Canvas().AddChild("Caption");
        _node->SetSize(size);
        auto* t = _node->GetComponent<engine::Text>();
        if (!t) t = &_node->AddComponent<engine::Text>();
        t->text = text;
        t->font = font;
        t->fontSize = fontSize;
        t->color = TextColour;
        return *t;
    }
    // The bounding box of every pixel that differs from the background.
    Box InkBox() const {
        Box b;
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x)
                if (Ink(x, y) > 0.25f)
                    b.x0 = std::min(b.x0, x), b.x1 = std::max(b.x1, x), b.y0 = std::min(b.y0, y),
                    b.y1 = std::max(b.y1, y);
        return b;
    }
    std::vector<float> InkMap(const Box& b) const {
        std::vector<float> m;
        for (int y = b.y0; y <= b.y1; ++y)
            for (int x = b.x0; x <= b.x1; ++x) m.push_back(Ink(x, y));
        return m;
    }
    // The best normalised correlation of the template anywhere inside the caption's ink: close
    // to 1 where the caption holds the same shape.
    float BestMatch(const std::vector<float>& tpl, int tw, int th) const {
        const Box area = InkBox();
        if (area.empty()) return 0;
        float tMean = 0;
        for (float v : tpl) tMean += v;
        tMean /= tpl.size();
        float tNorm = 0;
        for (float v : tpl) tNorm += (v - tMean) * (v - tMean);
        float best = -1;
        for (int y = area.y0 - 2; y + th <= area.y1 + 3; ++y)
            for (int x = area.x0 - 2; x + tw <= area.x1 + 3; ++x) {
                float mean = 0;
                for (int j = 0; j < th; ++j)
                    for (int i = 0; i < tw; ++i) mean += Ink(x + i, y + j);
                mean /= tpl.size();
                float cross = 0, norm = 0;
                for (int j = 0; j < th; ++j)
                    for (int i = 0; i < tw; ++i) {
                        const float v = Ink(x + i, y + j) - mean;
                        cross += v * (tpl[j * tw + i] - tMean);
                        norm += v * v;
                    }
                if (norm > 0 && tNorm > 0) best = std::max(best, cross / std::sqrt(norm * tNorm));
            }
        return best;
    }

    engine::Node* _node = nullptr;
};

TEST_F(TextRenderTest, ATextIsDrawnInsideItsBoxInItsColour) {
    Caption("Level 12");
    Draw();
    const Box b = InkBox();
    ASSERT_FALSE(b.empty());
    const engine::Vec2 lo = Screen({-500, -80, 0}), hi = Screen({500, 80, 0});
    EXPECT_GE(b.x0, lo.x);
    EXPECT_LE(b.x1, hi.x);
    EXPECT_GE(b.y0, lo.y);
    EXPECT_LE(b.y1, hi.y);
    EXPECT_GT(b.width(), 100);  // eight letters at 40 pixels
    EXPECT_GT(b.height(), 20);
    int exact = 0;
    for (int y = b.y0; y <= b.y1; ++y)
        for (int x = b.x0; x <= b.x1; ++x) exact += At(x, y).DistanceTo(Rgb::Of(TextColour)) <= 3;
    EXPECT_GT(exact, 100) << "glyph cores take the text colour";
}

struct Script {
    const char* language;
    const char* text;
    const char* font;
};

class ScriptTest : public TextRenderTest, public ::testing::WithParamInterface<Script> {};

TEST_P(ScriptTest, CaptionsShowNoMissingGlyphBoxes) {
    // The shape of a missing glyph, as the renderer draws one.
    Caption("\xee\x80\x80", {1000, 160}, 80, GetParam().font);  // U+E000, which no font has
    Draw();
    const Box nb = InkBox();
    ASSERT_FALSE(nb.empty());
    const auto tpl = InkMap(nb);
    // The check finds such a box inside ordinary text ...
    Caption(std::string("AB\xee\x80\x80") + "CD", {1000, 160}, 80, GetParam().font);
    Draw();
    EXPECT_GT(BestMatch(tpl, nb.width(), nb.height()), 0.95f);
    // ... and the caption has none.
    Caption(GetParam().text, {1000, 160}, 80, GetParam().font);
    Draw();
    ASSERT_FALSE(InkBox().empty());
    EXPECT_LT(BestMatch(tpl, nb.width(), nb.height()), 0.8f) << GetParam().language;
}

INSTANTIATE_TEST_SUITE_P(
    Languages, ScriptTest,
    ::testing::Values(
        Script{"Thai", "\xe0\xb8\xa3\xe0\xb8\xb0\xe0\xb8\x94\xe0\xb8\xb1\xe0\xb8\x9a 12",
               "NotoSans-Regular"},
        Script{"Japanese", "\xe3\x83\xac\xe3\x83\x99\xe3\x83\xab 12 \xe5\xae\x8c\xe4\xba\x86",
               "NotoSans-Regular"},
        Script{"Korean", "\xeb\xa0\x88\xeb\xb2\xa8 12", "NotoSans-Regular"},
        Script{"ChineseSimplified", "\xe5\x85\xb3\xe5\x8d\xa1 12", "NotoSansCJKsc-Regular"},
        Script{"ChineseTraditional", "\xe9\x97\x9c\xe5\x8d\xa1 12", "NotoSansCJKtc-Regular"},
        Script{"Russian", "\xd0\xa3\xd1\x80\xd0\xbe\xd0\xb2\xd0\xb5\xd0\xbd\xd1\x8c 12",
               "NotoSans-Regular"},
        Script{"Vietnamese", "C\xe1\xba\xa5p \xc4\x91\xe1\xbb\x99 12", "NotoSans-Regular"}),
    [](const auto& info) { return std::string(info.param.language); });

// A bold font asked for draws its fallback scripts bold too: a Japanese title set in
// "NotoSans-Bold" takes the bold CJK face, not the regular one.
class FallbackWeightTest : public TextRenderTest, public ::testing::WithParamInterface<Script> {
  protected:
    int InkCount() const {
        int n = 0;
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x) n += Ink(x, y) > 0.5f;
        return n;
    }
};

TEST_P(FallbackWeightTest, ABoldFontDrawsItsFallbackScriptsBold) {
    Caption(GetParam().text, {1000, 160}, 80, "NotoSans-Regular");
    Draw();
    const int regular = InkCount();
    Caption(GetParam().text, {1000, 160}, 80, GetParam().font);
    Draw();
    EXPECT_GT(InkCount(), regular * 1.2) << GetParam().language;
}

INSTANTIATE_TEST_SUITE_P(
    Languages, FallbackWeightTest,
    ::testing::Values(Script{"Japanese",
                             "\xe3\x83\xac\xe3\x83\x99\xe3\x83\xab \xe5\xae\x8c\xe4\xba\x86",
                             "NotoSans-Bold"},
                      Script{"Korean", "\xeb\xa0\x88\xeb\xb2\xa8", "NotoSans-Bold"},
                      Script{"Thai", "\xe0\xb8\xa3\xe0\xb8\xb0\xe0\xb8\x94\xe0\xb8\xb1\xe0\xb8\x9a",
                             "NotoSans-Bold"}),
    [](const auto& info) { return std::string(info.param.language); });

TEST_F(TextRenderTest, TheCjkFaceFollowsTheFontAskedFor) {
    // U+76F4 has different strokes in the Japanese and the Chinese forms.
    Caption("\xe7\x9b\xb4", {400, 400}, 300, "NotoSansCJKjp-Regular");
    Draw();
    const Box b = InkBox();
    const auto japanese = InkMap(b);
    Caption("\xe7\x9b\xb4", {400, 400}, 300, "NotoSansCJKsc-Regular");
    Draw();
    const auto chinese = InkMap(b);
    ASSERT_EQ(japanese.size(), chinese.size());
    int differing = 0;
    for (size_t i = 0; i < japanese.size(); ++i)
        differing += std::abs(japanese[i] - chinese[i]) > 0.5f;
    EXPECT_GT(differing, 200);
}

TEST_F(TextRenderTest, AutoSizeShrinksLongTextIntoItsBox) {
    auto& t = Caption("A rather long caption that cannot fit at full size", {600, 200}, 100);
    t.autoSize = true;
    t.fontSizeMax = 100;
    t.fontSizeMin = 20;
    Draw();
    const Box b = InkBox();
    ASSERT_FALSE(b.empty());
    const engine::Vec2 lo = Screen({-300, -100, 0}), hi = Screen({300, 100, 0});
    EXPECT_GE(b.x0, lo.x - 1);
    EXPECT_LE(b.x1, hi.x + 1);
    EXPECT_GE(b.y0, lo.y - 1);
    EXPECT_LE(b.y1, hi.y + 1);
    EXPECT_GT(b.width(), 200) << "it shrinks only as far as needed";
}

// A text that fits at its largest size keeps that size: the same ink as the text set at that
// size without fitting.
TEST_F(TextRenderTest, AutoSizeKeepsTheLargestSizeWhenTheTextFits) {
    auto& t = Caption("Keys 3", {1000, 200}, 100);
    Draw();
    const Box fixed = InkBox();
    t.autoSize = true;
    t.fontSizeMax = 100;
    t.fontSizeMin = 20;
    Draw();
    const Box fitted = InkBox();
    ASSERT_FALSE(fixed.empty());
    EXPECT_EQ(fitted.width(), fixed.width());
    EXPECT_EQ(fitted.height(), fixed.height());
}

// Texts of a panel about to appear are laid out while it is hidden, one new text a frame, and
// the frame that shows them makes none.
TEST_F(TextRenderTest, HiddenTextsAskedForAheadAreMadeBeforeTheyShow) {
    auto& panel = Canvas().AddChild("Panel");
    panel.SetActive(false);
    auto text = [&](const char* name, const char* words, float y) -> engine::Text& {
        auto& node = panel.AddChild(name);
        node.SetSize({900, 140});
        node.rect().anchoredPosition = {0, y};
        auto& t = node.AddComponent<engine::Text>();
        t.text = words;
        t.font = "NotoSans-Regular";
        t.autoSize = true;
        t.fontSizeMax = 72;
        t.fontSizeMin = 30;
        t.color = TextColour;
        return t;
    };
    engine::Text& title = text("Title", "Level 302 passed!", 150);
    engine::Text& subtitle = text("Subtitle", "Every line, one stroke.", 0);
    engine.PrepareAhead(title);
    engine.PrepareAhead(subtitle);
    engine.PrepareAhead(title);
    const auto made = [&] { return canvas->renderer().texts().renderCount(); };
    Draw();
    EXPECT_EQ(made(), 1) << "one new text a frame";
    EXPECT_TRUE(InkBox().empty()) << "nothing of the hidden panel shows";
    Draw();
    EXPECT_EQ(made(), 2);
    Draw();
    EXPECT_EQ(made(), 2) << "asked for twice is asked for once";
    panel.SetActive(true);
    Draw();
    EXPECT_EQ(made(), 2) << "shown with the textures made while hidden";
    EXPECT_FALSE(InkBox().empty());
    EXPECT_TRUE(engine.drawList.prepareTexts.empty()) << "a shown text is not prepared again";
    panel.SetActive(false);
    title.node().Destroy();
    Draw();
    Draw();
    ASSERT_EQ(engine.drawList.prepareTexts.size(), 1u) << "a destroyed text is dropped";
    EXPECT_EQ(engine.drawList.prepareTexts[0].text, subtitle.text);
}

struct Wrapping {
    const char* name;
    const char* text;
    int lines;
};

class WrappingTest : public TextRenderTest, public ::testing::WithParamInterface<Wrapping> {
  protected:
    int InkLines() const {
        const Box b = InkBox();
        int lines = 0;
        bool inLine = false;
        for (int y = b.y0; y <= b.y1; ++y) {
            bool ink = false;
            for (int x = b.x0; x <= b.x1 && !ink; ++x) ink = Ink(x, y) > 0.25f;
            if (ink && !inLine) ++lines;
            inLine = ink;
        }
        return lines;
    }
};

// A paragraph breaks only where the next word would not fit; one that fits stays one line, and
// each line break of the text starts a line of its own.
TEST_P(WrappingTest, ALineBreaksOnlyWhereTheNextWordWouldNotFit) {
    Caption(GetParam().text, {900, 900}, 60);
    Draw();
    ASSERT_FALSE(InkBox().empty());
    EXPECT_EQ(InkLines(), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(Captions, WrappingTest,
                         ::testing::Values(Wrapping{"FitsWhole", "Level 12", 1},
                                           Wrapping{"TrailingSpaces", "Level 12   ", 1},
                                           Wrapping{"TwoParagraphs", "Level 12\nKeys 3", 2},
                                           Wrapping{"LongParagraph",
                                                    "One more line to trace before the next "
                                                    "level opens its figure",
                                                    2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextRenderTest, TurnedTextTurnsWithItsNode) {
    Caption("Unbroken", {800, 160}, 100);
    Draw();
    const Box flat = InkBox();
    _node->localRotation = 90;
    Draw();
    const Box turned = InkBox();
    EXPECT_GT(flat.width(), flat.height());
    EXPECT_GT(turned.height(), turned.width());
    EXPECT_NEAR(turned.height(), flat.width(), 3);
}

TEST_F(TextRenderTest, TextTexturesAreKeptWhileNothingChanges) {
    auto& t = Caption("Keys 3");
    Draw();
    const int first = canvas->renderer().texts().renderCount();
    Draw();
    EXPECT_EQ(canvas->renderer().texts().renderCount(), first);
    t.color = {1, 0, 0, 1};
    Draw();
    EXPECT_EQ(canvas->renderer().texts().renderCount(), first)
        << "a colour is a tint, not a new texture";
    const Box b = InkBox();
    int red = 0;
    for (int y = b.y0; y <= b.y1; ++y)
        for (int x = b.x0; x <= b.x1; ++x) red += At(x, y).DistanceTo({255, 0, 0}) <= 3;
    EXPECT_GT(red, 50);
    t.text = "Keys 4";
    Draw();
    EXPECT_EQ(canvas->renderer().texts().renderCount(), first + 1);
}

// Fitting tries many sizes and a fallback face is only needed for the characters the main face
// lacks: each file is opened once, resized in place, and a Latin caption never loads the Thai or
// CJK faces (the CJK collection alone holds tens of megabytes of tables).
TEST_F(TextRenderTest, EachFaceOpensOnceAndFallbacksOnlyWhenNeeded) {
    auto& t = Caption("A long caption that has to shrink to fit its narrow box", {300, 60}, 90);
    t.autoSize = true;
    t.fontSizeMax = 90;
    t.fontSizeMin = 10;
    Draw();
    EXPECT_EQ(canvas->renderer().fonts().openCount(), 1u) << "only the caption's own face";
    for (float size : {40.0f, 55.0f, 70.0f}) {
        Caption("Keys 3", {1000, 160}, size);
        Draw();
    }
    EXPECT_EQ(canvas->renderer().fonts().openCount(), 1u) << "a new size reuses the open face";
    Caption("\u0E40\u0E25\u0E48\u0E19 Play");  // Thai and Latin in one caption
    Draw();
    EXPECT_GE(canvas->renderer().fonts().openCount(), 2u);
    EXPECT_LE(canvas->renderer().fonts().openCount(), 3u)
        << "main, then the faces up to the Thai one; never the CJK collection";
    EXPECT_FALSE(InkBox().empty());
}

}  // namespace
}  // namespace unbroken::testing

// Text runs, wrapping, fitting and the cached text textures.
#include "platform/sdl/TextCache.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "engine/Log.h"

namespace unbroken {
namespace {

// Decodes one UTF-8 sequence at `i`, advancing it; malformed bytes read as U+FFFD.
char32_t NextCodepoint(const std::string& s, size_t& i) {
    // Plain char may be signed, and a negative byte would break the shifts and comparisons below.
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b = byte(i);
    int length = b < 0x80           ? 1
                 : (b >> 5) == 0x6  ? 2
                 : (b >> 4) == 0xE  ? 3
                 : (b >> 3) == 0x1E ? 4
                                    : 0;
    // A stray continuation byte or a sequence cut off by the end of the text uses up one byte, so
    // callers' loops move on and the next byte gets its own try.
    if (length == 0 || i + length > s.size()) {
        ++i;
        return 0xFFFD;
    }
    // The mask strips the length bits of the lead byte: for C3 A9 it is 0x1F, leaving 3, and (3 <<
    // 6) | 0x29 gives U+00E9.
    char32_t cp = length == 1 ? b : b & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    i += length;
    return cp;
}

// Marks that attach to the letter before them stay in that letter's font.
bool Attaches(char32_t cp) {
    return (cp >= 0x0300 && cp <= 0x036F) || cp == 0x0E31 || (cp >= 0x0E34 && cp <= 0x0E3A) ||
           (cp >= 0x0E47 && cp <= 0x0E4E) || (cp >= 0xFE00 && cp <= 0xFE0F) || cp == 0x200D;
}

// Spaces, digits and punctuation belong to no script; SplitRuns leaves them in the current run
// when its font has them, so a comma does not switch fonts.
bool Neutral(char32_t cp) {
    return cp < 0x41 || (cp >= 0x5B && cp <= 0x60) || (cp >= 0x7B && cp <= 0xBF) ||
           (cp >= 0x2000 && cp <= 0x206F);
}

// ISO 15924 code of a letter, which HarfBuzz shapes by.
const char* ScriptOf(char32_t cp) {
    if (cp >= 0x0400 && cp <= 0x052F) return "Cyrl";
    if (cp >= 0x0370 && cp <= 0x03FF) return "Grek";
    if (cp >= 0x0E00 && cp <= 0x0E7F) return "Thai";
    if (cp >= 0x3040 && cp <= 0x309F) return "Hira";
    if (cp >= 0x30A0 && cp <= 0x30FF) return "Kana";
    if ((cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0x1100 && cp <= 0x11FF) ||
        (cp >= 0x3130 && cp <= 0x318F))
        return "Hang";
    if ((cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0x3400 && cp <= 0x4DBF) ||
        (cp >= 0xF900 && cp <= 0xFAFF))
        return "Hani";
    // Latin letters and neutral characters end here; Measure and Render read null as "Latn".
    return nullptr;
}

bool IsCjk(char32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) ||
           (cp >= 0xF900 && cp <= 0xFFEF);
}

}  // namespace

TextCache::~TextCache() {
    for (auto& [key, block] : _blocks)
        if (block.texture) SDL_DestroyTexture(block.texture);
}

TextCache::Chain::Chain(FontLibrary& fonts, std::vector<FontLibrary::Face> faces, int pixelSize)
    : _fonts(fonts), _faces(std::move(faces)), _pixelSize(pixelSize) {
    // The main font is the first face that opens. Failures are recorded as null too, so
    // _opened.size() is also the index of the next face to try.
    while (!_main && _opened.size() < _faces.size()) {
        _main = _fonts.Open(_faces[_opened.size()], _pixelSize);
        _opened.push_back(_main);
    }
}

TTF_Font* TextCache::Chain::For(char32_t codepoint) {
    for (TTF_Font* f : _opened)
        if (f && TTF_GlyphIsProvided32(f, codepoint)) return f;
    // Further faces are opened only when a character needs them, in the order of the list, and
    // stay in _opened for later characters.
    while (_opened.size() < _faces.size()) {
        TTF_Font* f = _fonts.Open(_faces[_opened.size()], _pixelSize);
        _opened.push_back(f);
        if (f && TTF_GlyphIsProvided32(f, codepoint)) return f;
    }
    // No face has the character: the main font draws its missing-glyph mark. This is null only
    // when no face opened, which Get rules out before it wraps or renders.
    return _main;
}

std::vector<TextCache::Run> TextCache::SplitRuns(const std::string& text, Chain& chain) const {
    std::vector<Run> runs;
    size_t i = 0;
    while (i < text.size()) {
        const size_t start = i;
        const char32_t cp = NextCodepoint(text, i);
        // Order matters here: the run check comes first because runs.back() needs a run, so a mark
        // at the very start of the text picks its font through the chain.
        const bool keep =
            !runs.empty() &&
            (Attaches(cp) || (Neutral(cp) && TTF_GlyphIsProvided32(runs.back().font, cp)));
        TTF_Font* font = keep ? runs.back().font : chain.For(cp);
        if (runs.empty() || runs.back().font != font) runs.push_back({"", font, nullptr});
        runs.back().text.append(text, start, i - start);
        // The first character with a script decides for the run; leading spaces or digits leave it
        // open.
        if (!runs.back().script) runs.back().script = ScriptOf(cp);
    }
    return runs;
}

int TextCache::Measure(const std::vector<Run>& runs) const {
    int total = 0;
    for (const Run& r : runs) {
        // The script is a setting of the font object, which several runs may share, so it is set
        // before each measurement, as it is before each drawing in Render.
        TTF_SetFontScriptName(r.font, r.script ? r.script : "Latn");
        int w = 0, h = 0;
        if (TTF_SizeUTF8(r.font, r.text.c_str(), &w, &h) == 0) total += w;
    }
    return total;
}

std::vector<TextCache::Line> TextCache::Wrap(const std::string& text, Chain& chain,
                                             int width) const {
    std::vector<Line> lines;
    auto widthOf = [&](const std::string& s) { return Measure(SplitRuns(s, chain)); };
    size_t paragraphStart = 0;
    // The comparison includes the end, so an empty text still gives one empty line, and "a\n"
    // gives two.
    while (paragraphStart <= text.size()) {
        size_t paragraphEnd = text.find('\n', paragraphStart);
        if (paragraphEnd == std::string::npos) paragraphEnd = text.size();
        const std::string paragraph = text.substr(paragraphStart, paragraphEnd - paragraphStart);
        // A paragraph that fits whole is the line the breaking below would build from it; one
        // measurement instead of one per word, each of which shapes the line again.
        if (widthOf(paragraph) <= width) {
            // Trailing spaces would count as width and push centred or right-aligned lines off
            // their place.
            std::string line = paragraph;
            while (!line.empty() && line.back() == ' ') line.pop_back();
            lines.push_back(line.empty() ? Line{} : SplitRuns(line, chain));
            paragraphStart = paragraphEnd + 1;
            continue;
        }
        // Break points: after spaces, and between ideographs, which have no spaces between words.
        std::vector<std::string> pieces;
        size_t i = 0;
        std::string piece;
        while (i < paragraph.size()) {
            const size_t start = i;
            const char32_t cp = NextCodepoint(paragraph, i);
            // A word in progress ends before an ideograph, which then forms a piece of its own:
            // "ab cd漢字" becomes "ab ", "cd", "漢", "字".
            if (IsCjk(cp) && !piece.empty()) pieces.push_back(std::exchange(piece, {}));
            piece.append(paragraph, start, i - start);
            if (cp == ' ' || IsCjk(cp)) pieces.push_back(std::exchange(piece, {}));
        }
        if (!piece.empty()) pieces.push_back(piece);
        std::string line;
        for (const std::string& p : pieces) {
            // The line is measured together with the new piece, since shaping can make the joined
            // width differ from the sum. A piece wider than the box is not split; it stands on its
            // line, and Get's width check then rejects that size.
            if (!line.empty() && widthOf(line + p) > width) {
                while (!line.empty() && line.back() == ' ') line.pop_back();
                lines.push_back(SplitRuns(line, chain));
                line.clear();
                // A lone space comes from doubled spaces; at a break it would indent the next
                // line.
                if (p == " ") continue;
            }
            line += p;
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        lines.push_back(line.empty() ? Line{} : SplitRuns(line, chain));
        paragraphStart = paragraphEnd + 1;
    }
    return lines;
}

int TextCache::LineHeight(const Chain& chain) const {
    return chain.main() ? TTF_FontHeight(chain.main()) : 0;
}

TextCache::Chain TextCache::OpenChain(const engine::DrawCommand& command, int pixelSize) {
    return Chain(_fonts, _fonts.Chain(command.font, command.bold), pixelSize);
}

SDL_Surface* TextCache::Render(const std::vector<Line>& lines, const Chain& chain,
                               engine::TextAlignment alignment, int width) {
    // SDL_ttf gives the descent as a negative number, hence the sign. Fallback fonts can reach
    // higher or lower than the main one, so the extremes over all runs set the line height.
    int ascent = TTF_FontAscent(chain.main()), descent = -TTF_FontDescent(chain.main());
    for (const Line& line : lines)
        for (const Run& r : line) {
            ascent = std::max(ascent, TTF_FontAscent(r.font));
            descent = std::max(descent, -TTF_FontDescent(r.font));
        }
    const int lineHeight = std::max(LineHeight(chain), ascent + descent);
    std::vector<int> widths;
    int blockWidth = 1;
    for (const Line& line : lines) {
        widths.push_back(Measure(line));
        blockWidth = std::max(blockWidth, widths.back());
    }
    // The surface is as wide as its widest line, not the box, plus one clear column on either
    // side: a widest line of 100 gives 102.
    blockWidth = std::min(std::max(blockWidth, 1), std::max(width, blockWidth)) + 2;
    SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(
        0, blockWidth, lineHeight * static_cast<int>(lines.size()), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!block) return nullptr;
    // White at no opacity: blending white glyphs over it leaves the colour white and collects
    // coverage in alpha, so a tinted copy gets no dark fringe.
    SDL_FillRect(block, nullptr, 0x00FFFFFF);
    for (size_t l = 0; l < lines.size(); ++l) {
        // With a widest line of 100 and this one 60, free is 40: x starts at 1 for left, 21 for
        // centre, 41 for right.
        const int free = blockWidth - 2 - widths[l];
        int x = 1 + (alignment == engine::TextAlignment::Left    ? 0
                     : alignment == engine::TextAlignment::Right ? free
                                                                 : free / 2);
        // Runs of a line share one baseline whatever their fonts. With a line height of 27, ascent
        // 20 and descent 5, the second line's is 27 + 1 + 20 = 48.
        const int baseline =
            static_cast<int>(l) * lineHeight + (lineHeight - ascent - descent) / 2 + ascent;
        for (const Run& r : lines[l]) {
            TTF_SetFontScriptName(r.font, r.script ? r.script : "Latn");
            SDL_Surface* s =
                TTF_RenderUTF8_Blended(r.font, r.text.c_str(), SDL_Color{255, 255, 255, 255});
            if (!s) continue;
            // The glyph surface has its baseline one font ascent below its top, so each run is
            // raised by its own font's ascent.
            SDL_Rect dst{x, baseline - TTF_FontAscent(r.font), s->w, s->h};
            SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
            SDL_BlitSurface(s, nullptr, block, &dst);
            // The pen moves by the measured width, as in Measure, rather than by the surface's
            // width, so the line agrees with the widths used for alignment.
            int w = 0, h = 0;
            TTF_SizeUTF8(r.font, r.text.c_str(), &w, &h);
            x += w;
            SDL_FreeSurface(s);
        }
    }
    return block;
}

TextCache::Key TextCache::KeyOf(const engine::DrawCommand& c, int boxWidth, int boxHeight) {
    // Sizes are rounded to whole pixels before they enter the key, so 23.6 and 24.2 share one
    // block at 24.
    const int maxSize = std::max(1, static_cast<int>(std::lround(c.fontSize)));
    int minSize = static_cast<int>(std::lround(c.minFontSize));
    // A minimum that is unset or above the maximum turns shrinking off: both sizes become the
    // same.
    if (minSize <= 0 || minSize > maxSize) minSize = maxSize;
    // Colour is left out because blocks are rendered white. Get reads the two sizes back by
    // position, 3 and 4, so the order here must match.
    return {c.text,  c.font,   c.bold,    maxSize,
            minSize, boxWidth, boxHeight, static_cast<int>(c.alignment)};
}

bool TextCache::Has(const engine::DrawCommand& c, int boxWidth, int boxHeight) const {
    // Asking does not mark the block as used, so it does not delay trimming.
    return _blocks.contains(KeyOf(c, boxWidth, boxHeight));
}

const TextCache::Block& TextCache::Get(const engine::DrawCommand& c, int boxWidth, int boxHeight,
                                       long frame) {
    const Key key = KeyOf(c, boxWidth, boxHeight);
    const int maxSize = std::get<3>(key), minSize = std::get<4>(key);
    if (auto it = _blocks.find(key); it != _blocks.end()) {
        it->second.lastUsed = frame;
        return it->second;
    }
    // The entry exists before anything is rendered, so a text that fails keeps a block without a
    // texture and is not tried again until Trim drops it.
    Block& block = _blocks[key];
    block.lastUsed = frame;
    const int wrapWidth = boxWidth > 0 ? boxWidth : INT_MAX;
    auto fitsAt = [&](int size) -> std::optional<bool> {
        auto chain = OpenChain(c, size);
        // No value means no font could be opened, as distinct from a text too large for the box.
        if (chain.empty()) return std::nullopt;
        const auto lines = Wrap(c.text, chain, wrapWidth);
        // A box height of zero or less sets no limit. Three lines of height 24 need 72 and do not
        // fit in 60.
        bool fits =
            boxHeight <= 0 || static_cast<int>(lines.size()) * LineHeight(chain) <= boxHeight;
        for (const Line& line : lines) fits = fits && Measure(line) <= wrapWidth;
        return fits;
    };
    // The largest size whose wrapped lines fit the box; the smallest when none does. Most texts
    // fit at their largest size, which one measurement confirms; each size tried otherwise
    // shapes the whole text again.
    int best = minSize;
    if (minSize < maxSize && fitsAt(maxSize).value_or(false)) {
        best = maxSize;
    } else {
        // A binary search that takes it that a smaller size fits whenever a larger one does. From
        // 12 to 24 with 17 the largest that fits: 17 fits, 20 and 18 do not, and best stays 17.
        int lo = minSize, hi = maxSize - 1;
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            const auto fits = fitsAt(mid);
            if (!fits) break;
            if (*fits)
                best = mid, lo = mid + 1;
            else
                hi = mid - 1;
        }
    }
    // The chains used for trying sizes are gone, so the chosen size is opened and wrapped afresh.
    auto chain = OpenChain(c, best);
    if (chain.empty()) return block;
    SDL_Surface* surface = Render(Wrap(c.text, chain, wrapWidth), chain, c.alignment, boxWidth);
    if (!surface) return block;
    block.texture = SDL_CreateTextureFromSurface(_renderer, surface);
    // The size includes the clear side columns, so it is the texture's and not the bare text's.
    block.width = surface->w;
    block.height = surface->h;
    block.pixelSize = best;
    SDL_FreeSurface(surface);
    if (block.texture) SDL_SetTextureBlendMode(block.texture, SDL_BLENDMODE_BLEND);
    ++_renderCount;
    return block;
}

void TextCache::Clear() {
    // With the largest possible frame number, each block's age exceeds -1, so all of them go, even
    // those used this frame.
    Trim(std::numeric_limits<long>::max(), -1);
}

void TextCache::Trim(long frame, long keepFrames) {
    std::erase_if(_blocks, [&](auto& entry) {
        // The limit is inclusive: at frame 100 with 10 to keep, a block last used at 90 stays and
        // one from 89 goes. References handed out by Get to erased blocks are dead after this.
        if (frame - entry.second.lastUsed <= keepFrames) return false;
        if (entry.second.texture) SDL_DestroyTexture(entry.second.texture);
        return true;
    });
}

}  // namespace unbroken

// Text drawn with SDL2_ttf (HarfBuzz shaping): the string split into runs by the first font of
// the fallback chain that has each character, words wrapped to the box, the size shrunk to fit
// when the command allows it, and the finished block kept as a white texture (tinted when drawn)
// for as long as its text, font, size and box stay the same.
#pragma once

#include <SDL.h>

#include <map>
#include <string>
#include <tuple>

#include "engine/DrawList.h"
#include "platform/sdl/FontLibrary.h"

namespace unbroken {

class TextCache {
  public:
    struct Block {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        int pixelSize = 0;  // the size the text was set in after fitting
        long lastUsed = 0;
    };

    TextCache(SDL_Renderer* renderer, FontLibrary& fonts) : _renderer(renderer), _fonts(fonts) {}
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The block for a text command laid out in a box of the given pixel size; null texture when
    // nothing can be drawn.
    const Block& Get(const engine::DrawCommand& command, int boxWidth, int boxHeight, long frame);
    // Whether that block is made already.
    bool Has(const engine::DrawCommand& command, int boxWidth, int boxHeight) const;
    // Drops blocks not used since `frame` - `keepFrames`.
    void Trim(long frame, long keepFrames);
    // Drops every block, so each text is set again (with fonts that came since).
    void Clear();
    size_t size() const { return _blocks.size(); }
    int renderCount() const { return _renderCount; }

  private:
    struct Run {
        std::string text;
        TTF_Font* font;
        const char* script;
    };
    using Line = std::vector<Run>;

    // The fallback chain of a text at one pixel size. The main face opens at once; a fallback
    // face opens only when a character of the text is missing from every face before it, so a
    // Latin text never touches the Thai, CJK or symbol files.
    class Chain {
      public:
        Chain(FontLibrary& fonts, std::vector<FontLibrary::Face> faces, int pixelSize);
        bool empty() const { return !_main; }
        TTF_Font* main() const { return _main; }
        // The first face that has the character, else the main face.
        TTF_Font* For(char32_t codepoint);

      private:
        FontLibrary& _fonts;
        std::vector<FontLibrary::Face> _faces;
        std::vector<TTF_Font*> _opened;  // the faces before _faces[_opened.size()]
        int _pixelSize;
        TTF_Font* _main = nullptr;
    };

    std::vector<Run> SplitRuns(const std::string& text, Chain& chain) const;
    int Measure(const std::vector<Run>& runs) const;
    std::vector<Line> Wrap(const std::string& text, Chain& chain, int width) const;
    int LineHeight(const Chain& chain) const;
    Chain OpenChain(const engine::DrawCommand& command, int pixelSize);
    SDL_Surface* Render(const std::vector<Line>& lines, const Chain& chain,
                        engine::TextAlignment alignment, int width);

    using Key = std::tuple<std::string, std::string, bool, int, int, int, int, int>;
    static Key KeyOf(const engine::DrawCommand& c, int boxWidth, int boxHeight);
    SDL_Renderer* _renderer;
    FontLibrary& _fonts;
    std::map<Key, Block> _blocks;
    int _renderCount = 0;
};

}  // namespace unbroken

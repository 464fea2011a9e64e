// The fonts text is drawn with: font asset names mapped to files (the game's assets/Fonts, then
// the system's Noto folders), each face opened once and set to the pixel size asked for, and the
// fallback chain that covers every language the game ships in. The CJK face (Japanese, Korean,
// Simplified or Traditional Chinese forms of the shared ideographs) follows the font asked for,
// else the current language.
#pragma once

#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace unbroken {

class FontLibrary {
  public:
    struct Face {
        std::string file;
        long index = 0;
        bool syntheticBold = false;  // no bold file: the regular face drawn with a bold style
        // Spelled out: the web build's std::string has no three-way comparison to default to.
        friend bool operator==(const Face&, const Face&) = default;
        friend bool operator<(const Face& a, const Face& b) {
            return std::tie(a.file, a.index, a.syntheticBold) <
                   std::tie(b.file, b.index, b.syntheticBold);
        }
    };

    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Chooses which CJK face the fallback chain uses, from a language name ("Japanese", "Korean",
    // "ChineseSimplified", "ChineseTraditional"); other languages keep the current choice.
    void SetLanguage(const std::string& language);
    // The faces to try for a font asset, best first; the first is the asset itself when found.
    std::vector<Face> Chain(const std::string& fontAsset, bool bold) const;
    // The font of a face set to a pixel size: opened on first use, then resized in place, so a
    // face costs one open file and one set of tables whatever sizes the texts are fitted in.
    // The size holds until the next call for the same face. Null when the file cannot open.
    TTF_Font* Open(const Face& face, int pixelSize);
    // The face a font asset name resolves to, if any; looked up on disk once per name.
    std::optional<Face> Resolve(const std::string& fontAsset, bool bold) const;
    // Forgets which names resolved to no file, so font files added since are found (the web
    // page loads a script's fonts only when its language needs them).
    void Rescan();
    // Faces opened so far (each once).
    size_t openCount() const { return _open.size(); }

  private:
    struct OpenFace {
        TTF_Font* font = nullptr;
        int pixelSize = 0;
    };

    std::optional<Face> FindFile(const std::string& name) const;
    std::optional<Face> FindFace(const std::string& fontAsset, bool bold) const;

    int _cjkIndex = 0;  // face index inside the Noto CJK collection: 0 JP, 1 KR, 2 SC, 3 TC
    std::map<Face, OpenFace> _open;
    mutable std::map<std::pair<std::string, bool>, std::optional<Face>> _resolved;
};

}  // namespace unbroken

// Font files, faces and the fallback chain.
#include "platform/sdl/FontLibrary.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace unbroken {
namespace {

namespace fs = std::filesystem;

const std::array<const char*, 3> SystemFontDirs{"/usr/share/fonts/truetype/noto",
                                                "/usr/share/fonts/opentype/noto",
                                                "/usr/share/fonts/truetype/noto-cjk"};

// An entry's position in the array below doubles as the face index in the collection file, so
// reordering entries changes which glyph forms are drawn. The tag is matched in asset names and
// builds the fallback's name; the language is compared exactly in SetLanguage.
struct CjkFace {
    const char* tag;
    const char* language;
};
// Order of the faces inside NotoSansCJK-*.ttc.
const std::array<CjkFace, 4> CjkFaces{{{"JP", "Japanese"},
                                       {"KR", "Korean"},
                                       {"SC", "ChineseSimplified"},
                                       {"TC", "ChineseTraditional"}}};

bool EndsWith(const std::string& s, const std::string& tail) {
    // The size test comes first because the unsigned subtraction would wrap for a string shorter
    // than the tail.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// "NotoSansCJKjp-Bold" or "NotoSansJP-Bold" name one face of the CJK collection.
std::optional<std::pair<int, bool>> CjkAsset(const std::string& name) {
    for (int i = 0; i < static_cast<int>(CjkFaces.size()); ++i) {
        std::string tag = CjkFaces[i].tag, lower = tag;
        for (char& c : lower) c = static_cast<char>(std::tolower(c));
        // Three spellings are accepted: for entry 0, NotoSansCJKjp, NotoSansCJKJP and NotoSansJP.
        // The dash must follow the stem directly, and any ending other than "-Bold" counts as not
        // bold.
        for (const std::string& stem :
             {"NotoSansCJK" + lower, "NotoSansCJK" + tag, "NotoSans" + tag})
            if (name.rfind(stem + "-", 0) == 0) return std::pair{i, EndsWith(name, "-Bold")};
    }
    return std::nullopt;
}

}  // namespace

FontLibrary::FontLibrary() = default;

FontLibrary::~FontLibrary() {
    // A face that failed to open is kept with a null font, hence the test. Closing needs SDL_ttf
    // still initialised, so the library must be destroyed before TTF_Quit.
    for (auto& [face, open] : _open)
        if (open.font) TTF_CloseFont(open.font);
}

void FontLibrary::SetLanguage(const std::string& language) {
    for (int i = 0; i < static_cast<int>(CjkFaces.size()); ++i)
        if (language == CjkFaces[i].language) _cjkIndex = i;
}

void FontLibrary::Rescan() {
    // Only the misses go; names already resolved keep their face.
    std::erase_if(_resolved, [](const auto& entry) { return !entry.second; });
}

std::optional<FontLibrary::Face> FontLibrary::FindFile(const std::string& name) const {
    std::vector<fs::path> dirs{fs::path(engine::Resources::Root()) / "Fonts"};
    for (const char* d : SystemFontDirs) dirs.emplace_back(d);
    // The folder is the outer loop, so a game font of any of the three extensions wins over a
    // system one.
    for (const auto& dir : dirs)
        for (const char* ext : {".ttf", ".otf", ".ttc"}) {
            // With an error code, a folder that is absent or unreadable counts as a miss instead
            // of throwing.
            std::error_code ec;
            const fs::path file = dir / (name + ext);
            if (fs::is_regular_file(file, ec)) return Face{file.string(), 0, false};
        }
    return std::nullopt;
}

std::optional<FontLibrary::Face> FontLibrary::Resolve(const std::string& fontAsset,
                                                      bool bold) const {
    const auto key = std::pair{fontAsset, bold};
    if (auto it = _resolved.find(key); it != _resolved.end()) return it->second;
    // A miss is stored too, as an empty optional, and is returned without touching the disk until
    // Rescan erases it.
    return _resolved[key] = FindFace(fontAsset, bold);
}

std::optional<FontLibrary::Face> FontLibrary::FindFace(const std::string& fontAsset,
                                                       bool bold) const {
    if (fontAsset.empty()) return std::nullopt;
    if (auto cjk = CjkAsset(fontAsset)) {
        auto file = FindFile(bold || cjk->second ? "NotoSansCJK-Bold" : "NotoSansCJK-Regular");
        if (!file) return std::nullopt;
        // FindFile returns index 0, so the face within the collection is set here.
        file->index = cjk->first;
        return file;
    }
    // For example, "X-Regular" in bold tries "X-Bold" first, then "X-Regular" with synthetic bold.
    // A name already ending in "-Bold" is used as it is, so it isn't thickened twice.
    if (bold) {
        std::string boldName = fontAsset;
        if (EndsWith(boldName, "-Regular")) boldName.replace(boldName.size() - 8, 8, "-Bold");
        if (auto f = FindFile(boldName); f && boldName != fontAsset) return f;
        if (EndsWith(fontAsset, "-Bold")) return FindFile(fontAsset);
        if (auto f = FindFile(fontAsset)) {
            f->syntheticBold = true;
            return f;
        }
        return std::nullopt;
    }
    return FindFile(fontAsset);
}

// For "NotoSansSC-Bold" with `bold` false, the asset gives face 2 of the bold collection; `heavy`
// becomes true, so the CJK fallback resolves to that same face and `add` drops the duplicate.
std::vector<FontLibrary::Face> FontLibrary::Chain(const std::string& fontAsset, bool bold) const {
    std::vector<Face> chain;
    auto add = [&](std::optional<Face> f) {
        if (f && std::find(chain.begin(), chain.end(), *f) == chain.end()) chain.push_back(*f);
    };
    int cjk = _cjkIndex;
    if (auto own = CjkAsset(fontAsset)) cjk = own->first;
    add(Resolve(fontAsset, bold));
    // The fallbacks take the weight of the font asked for: a title set in a bold font is bold
    // in Japanese or Thai too.
    const bool heavy = bold || EndsWith(fontAsset, "-Bold");
    add(Resolve("NotoSans-Regular", heavy));
    add(Resolve("NotoSansThai-Regular", heavy));
    add(Resolve(std::string("NotoSansCJK") + CjkFaces[cjk].tag + "-Regular", heavy));
    add(Resolve("NotoSansSymbols2-Regular", false));
    return chain;
}

TTF_Font* FontLibrary::Open(const Face& face, int pixelSize) {
    // The key includes syntheticBold, so a file used both plain and thickened has two fonts and
    // the style is set just once, on opening.
    if (auto it = _open.find(face); it != _open.end()) {
        OpenFace& open = it->second;
        // When resizing fails the recorded size stays as it was, so the next call tries again.
        if (open.font && open.pixelSize != pixelSize && TTF_SetFontSize(open.font, pixelSize) == 0)
            open.pixelSize = pixelSize;
        return open.font;
    }
    TTF_Font* font = TTF_OpenFontIndex(face.file.c_str(), pixelSize, face.index);
    if (!font) {
        engine::Log::Error("Cannot open font " + face.file + ": " + TTF_GetError());
    } else {
        // Texts are drawn at phone sizes, where the outline alone is sharp enough; running each
        // glyph's hinting program was a tenth of the start-up's processor time.
        TTF_SetFontHinting(font, TTF_HINTING_NONE);
        if (face.syntheticBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    }
    // A failed open is stored as null as well, so it is logged once and not retried, even after
    // Rescan.
    _open[face] = {font, pixelSize};
    return font;
}

}  // namespace unbroken

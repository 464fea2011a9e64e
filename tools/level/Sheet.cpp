// Each level is loaded into an engine the size of one cell, drawn offscreen and copied into the
// sheet; the tool is built without it when the desktop backend is not.
#include "tools/level/Sheet.h"

#include <iostream>

#ifdef UNBROKEN_LEVEL_SHEET
#include <SDL_image.h>

#include "core/LevelLoader.h"
#include "engine/Engine.h"
#include "engine/ui/Text.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "services/Theme.h"
#endif

namespace unbroken::leveltool {

#ifdef UNBROKEN_LEVEL_SHEET
// Entries fill the grid row by row, sharing one canvas but each with a new engine. An entry that
// fails leaves its cell white and the rest go on, so the result tells only whether the PNG was
// written. `columns` must be above zero.
bool DrawSheet(const std::vector<SheetEntry>& entries, const std::string& png, int columns,
               int cell) {
    // Rounds up, so 23 entries in 10 columns give 32 / 10 = 3 rows.
    const int rows = static_cast<int>((entries.size() + columns - 1) / columns);
    const int label = cell / 5;
    OffscreenCanvas canvas(cell, cell + label);
    if (!canvas.ok()) {
        std::cout << "error: " << canvas.error() << "\n";
        return false;
    }
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, columns * cell, rows * (cell + label),
                                                        32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(sheet, nullptr, SDL_MapRGB(sheet->format, 255, 255, 255));
    for (size_t i = 0; i < entries.size(); ++i) {
        engine::Engine engine;
        // The camera gets the canvas's size, caption strip included, so the picture fills the
        // whole tile.
        engine.camera.SetScreenSize(cell, cell + label);
        auto& root = engine.SceneRoot().AddChild("Canvas");
        root.Stretch();
        auto load = LevelLoader::LoadFile(entries[i].file, root);
        if (!load.root) {
            std::cout << "error: " << load.error << "\n";
            continue;
        }
        load.root->SetActive(true);
        auto& caption = root.AddChild("Caption");
        caption.SetSize({1080, 260});
        caption.rect().anchoredPosition = {0, -700};
        auto& text = caption.AddComponent<engine::Text>();
        text.text = entries[i].label;
        text.font = "NotoSans-Bold";
        text.fontSize = 200;
        text.color = Theme::Light.textPrimary;
        // `Draw` reads the engine's draw list, so the frame has to run after the level and caption
        // are in place.
        engine.RunFrame(1.0f / 60);
        canvas.Draw(engine.drawList, Theme::Light.background);
        SDL_Surface* pixels = canvas.Capture();
        if (!pixels) continue;
        // With cells of 110 the caption adds 22, so entry 12 in 10 columns lands at x 220, y 132.
        SDL_Rect at{static_cast<int>(i % columns) * cell,
                    static_cast<int>(i / columns) * (cell + label), cell, cell + label};
        SDL_BlitSurface(pixels, nullptr, sheet, &at);
        SDL_FreeSurface(pixels);
    }
    // `IMG_SavePNG` returns 0 on success; the surface is freed only after it has been written.
    const bool saved = IMG_SavePNG(sheet, png.c_str()) == 0;
    SDL_FreeSurface(sheet);
    if (!saved)
        std::cout << "error: " << png << ": cannot write\n";
    else
        std::cout << "  wrote " << png << "\n";
    return saved;
}
#else
// Keeps the same signature, so callers build unchanged and see an ordinary failure.
bool DrawSheet(const std::vector<SheetEntry>&, const std::string& png, int, int) {
    std::cout << "error: " << png << ": this build has no renderer for sheets\n";
    return false;
}
#endif

}  // namespace unbroken::leveltool

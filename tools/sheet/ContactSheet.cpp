// unbroken-sheet: lays pictures out on a grid, each shrunk to one width, and writes a PNG; the
// documentation's small screenshots and its contact sheet are made with it from the game's
// --screenshot pictures. One picture and one column writes a plain thumbnail.
//
//   unbroken-sheet --out FILE --width W [--columns N] PICTURE...
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int Gap = 16;
constexpr Uint32 Paper = 0xFF8A8F99;  // a neutral grey that both schemes stand out from

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Surface Load(const std::string& file) {
    Surface loaded(IMG_Load(file.c_str()), SDL_FreeSurface);
    if (!loaded) return {nullptr, SDL_FreeSurface};
    return {SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0), SDL_FreeSurface};
}

// Box filter: each output pixel is the mean of the input pixels it covers, so thin lines keep
// their weight instead of vanishing as they would under nearest-pixel sampling.
Surface Shrink(const SDL_Surface& in, int width) {
    const int height = std::max(1, in.h * width / in.w);
    Surface out(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888),
                SDL_FreeSurface);
    if (!out) return out;
    for (int y = 0; y < height; ++y) {
        const int y0 = y * in.h / height, y1 = std::max(y0 + 1, (y + 1) * in.h / height);
        for (int x = 0; x < width; ++x) {
            const int x0 = x * in.w / width, x1 = std::max(x0 + 1, (x + 1) * in.w / width);
            unsigned long sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy) {
                const auto* row = reinterpret_cast<const Uint32*>(
                    static_cast<const Uint8*>(in.pixels) + sy * in.pitch);
                for (int sx = x0; sx < x1; ++sx)
                    for (int c = 0; c < 4; ++c) sum[c] += (row[sx] >> (8 * c)) & 0xFF;
            }
            const unsigned long n = static_cast<unsigned long>((y1 - y0) * (x1 - x0));
            Uint32 pixel = 0;
            for (int c = 0; c < 4; ++c) pixel |= static_cast<Uint32>(sum[c] / n) << (8 * c);
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch)[x] = pixel;
        }
    }
    return out;
}

int Usage() {
    std::cerr << "usage: unbroken-sheet --out FILE --width W [--columns N] PICTURE...\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out;
    int width = 0, columns = 0;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--out" || arg == "--width" || arg == "--columns") && i + 1 < argc) {
            const std::string value = argv[++i];
            if (arg == "--out")
                out = value;
            else
                (arg == "--width" ? width : columns) = std::atoi(value.c_str());
        } else if (!arg.empty() && arg[0] == '-') {
            return Usage();
        } else {
            files.push_back(arg);
        }
    }
    if (out.empty() || width <= 0 || files.empty() || columns < 0) return Usage();
    if (columns == 0) columns = static_cast<int>(files.size());

    std::vector<Surface> cells;
    int cellHeight = 0;
    for (const std::string& file : files) {
        Surface picture = Load(file);
        if (!picture) {
            std::cerr << "unbroken-sheet: " << file << ": " << IMG_GetError() << "\n";
            return 1;
        }
        cells.push_back(Shrink(*picture, width));
        cellHeight = std::max(cellHeight, cells.back()->h);
    }
    const bool single = cells.size() == 1 && columns == 1;
    const int rows = (static_cast<int>(cells.size()) + columns - 1) / columns;
    const int margin = single ? 0 : Gap;
    const int sheetWidth = columns * width + (columns - 1) * Gap + 2 * margin;
    const int sheetHeight = rows * cellHeight + (rows - 1) * Gap + 2 * margin;
    Surface sheet(
        SDL_CreateRGBSurfaceWithFormat(0, sheetWidth, sheetHeight, 32, SDL_PIXELFORMAT_ARGB8888),
        SDL_FreeSurface);
    SDL_FillRect(sheet.get(), nullptr, Paper);
    for (size_t i = 0; i < cells.size(); ++i) {
        SDL_Rect at{margin + static_cast<int>(i % columns) * (width + Gap),
                    margin + static_cast<int>(i / columns) * (cellHeight + Gap), width, cellHeight};
        SDL_BlitSurface(cells[i].get(), nullptr, sheet.get(), &at);
    }
    if (IMG_SavePNG(sheet.get(), out.c_str()) != 0) {
        std::cerr << "unbroken-sheet: " << out << ": " << IMG_GetError() << "\n";
        return 1;
    }
    return 0;
}

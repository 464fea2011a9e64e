// File access for resource paths.
#include "engine/Resources.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "common/JsonField.h"

#ifndef UNBROKEN_ASSETS_DIR
// Turns resource paths into files under one process-wide root and reads them. Every read goes
// through FileFor, which looks the root up again on each call, so SetRoot takes effect from the
// next load on. LoadJson chains LoadText and ParseJson, while ReadImageSize loads a picture's
// bytes and takes the size from the PNG header or from the SVG markup.
#define UNBROKEN_ASSETS_DIR "assets"
#endif

namespace engine {
namespace {

std::string& RootStorage() {
    static std::string root = UNBROKEN_ASSETS_DIR;
    return root;
}

// One length of an SVG size attribute: a number a float holds, or nothing.
std::optional<float> SvgLength(const std::string& text) {
    char* end = nullptr;
    // strtof sets errno on a range error but does not clear it on success, so a value left by an
    // earlier call would reject a good number.
    errno = 0;
    const float value = std::strtof(text.c_str(), &end);
    // The whole text has to be consumed: "1.2.3" stops after "1.2" and gives nothing.
    if (end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(value))
        return std::nullopt;
    return value;
}

}  // namespace

void Resources::SetRoot(std::string root) {
    RootStorage() = std::move(root);
}
const std::string& Resources::Root() {
    return RootStorage();
}

std::string Resources::FileFor(const std::string& path, const std::string& extension) {
    // The extension is appended as text, so a dot in the name survives: "a.b" with ".png" gives
    // "a.b.png".
    return (std::filesystem::path(Root()) / (path + extension)).string();
}

bool Resources::Exists(const std::string& path, const std::string& extension) {
    // With the error code overload, a failed lookup counts as not existing instead of throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(FileFor(path, extension), ec);
}

std::optional<std::string> Resources::LoadText(const std::string& path,
                                               const std::string& extension) {
    std::ifstream in(FileFor(path, extension), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    // An empty file yields an empty string, so only a file that cannot be opened gives nullopt.
    text << in.rdbuf();
    return text.str();
}

std::string Resources::PictureFile(const std::string& path) {
    // ReadImageSize prefers the .png in the same way, so the file and the size belong together.
    for (const char* ext : {".png", ".svg"})
        if (Exists(path, ext)) return FileFor(path, ext);
    return {};
}

std::optional<Vec2> Resources::ImageSize(const std::string& path) {
    return ReadImageSize(path).size;
}

Resources::ImageSizeRead Resources::ReadImageSize(const std::string& path) {
    if (auto png = LoadText(path, ".png")) {
        // The IHDR chunk follows the 8-byte signature: width and height are big-endian at 16.
        if (png->size() < 24) return {};
        auto be32 = [&](size_t at) {
            uint32_t v = 0;
            // The cast to uint8_t stops bytes from 0x80 up from being sign-extended into the
            // higher bits. Bytes 00 00 02 80 give 640.
            for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<uint8_t>((*png)[at + i]);
            return static_cast<float>(v);
        };
        return {Vec2{be32(16), be32(20)}, {}};
    }
    if (auto svg = LoadText(path, ".svg")) {
        const auto read = [&](const std::smatch& m, const char* what) -> ImageSizeRead {
            const auto w = SvgLength(m[1]), h = SvgLength(m[2]);
            if (w && h) return {Vec2{*w, *h}, {}};
            return {std::nullopt, std::string("its ") + what + " \"" + m[1].str() + "\" \"" +
                                      m[2].str() + "\" is not a size"};
        };
        std::smatch m;
        // Width has to come before height in the tag, otherwise the view box is tried. Text after
        // the digits is skipped, so "120px" reads as 120.
        static const std::regex size(
            R"(<svg[^>]*\swidth="([0-9.]+)[^"]*"[^>]*\sheight="([0-9.]+))");
        if (std::regex_search(*svg, m, size)) return read(m, "width and height");
        // The first two numbers are the origin and are not captured: "0 0 64 32" gives 64 by 32.
        static const std::regex box(R"(viewBox="[-0-9.]+\s+[-0-9.]+\s+([0-9.]+)\s+([0-9.]+))");
        if (std::regex_search(*svg, m, box)) return read(m, "view box");
    }
    return {};
}

JsonLoad Resources::LoadJson(const std::string& path) {
    auto text = LoadText(path, ".json");
    if (!text) {
        JsonLoad load;
        load.file = FileFor(path, ".json");
        load.error = load.file + ": file not found";
        return load;
    }
    return ParseJson(*text, FileFor(path, ".json"));
}

JsonLoad Resources::ParseJson(std::string_view text, const std::string& file) {
    JsonLoad load;
    load.file = file;
    try {
        load.value = unbroken::ParseJsonLimited(text);
    } catch (const nlohmann::json::exception& e) {
        // Parse errors, text nested too deep, and numbers too large for a double (1e999), which
        // the parser refuses with an out_of_range error.
        load.error = load.file + ": invalid JSON: " + e.what();
    }
    return load;
}

}  // namespace engine

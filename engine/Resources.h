// Resources by path under the assets folder: "Levels/Level0001" reads assets/Levels/Level0001.json.
// Loads report what failed instead of throwing, so callers can fall back.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Math.h"

namespace engine {

struct JsonLoad {
    std::optional<nlohmann::json> value;
    std::string error;  // names the file and what is wrong; empty on success
    std::string file;   // the file the path resolved to
};

class Resources {
  public:
    static void SetRoot(std::string root);
    static const std::string& Root();

    // The file a resource path names with the given extension (".json", ".png").
    static std::string FileFor(const std::string& path, const std::string& extension);
    static bool Exists(const std::string& path, const std::string& extension);

    static JsonLoad LoadJson(const std::string& path);
    // The parse step of LoadJson, on text already read from `file`.
    static JsonLoad ParseJson(std::string_view text, const std::string& file);
    static std::optional<std::string> LoadText(const std::string& path,
                                               const std::string& extension);
    // The file of a picture path: the .png, else the .svg; empty when neither exists.
    static std::string PictureFile(const std::string& path);
    // A picture's own size in pixels, read from its PNG header or its SVG size attributes; none
    // when the picture does not say or says something that is not a size.
    static std::optional<Vec2> ImageSize(const std::string& path);
    // The same, and why a size the picture gives cannot be read (empty when it can, or when
    // there is no size): such a picture is not drawn.
    struct ImageSizeRead {
        std::optional<Vec2> size;
        std::string error;
    };
    static ImageSizeRead ReadImageSize(const std::string& path);
};

}  // namespace engine

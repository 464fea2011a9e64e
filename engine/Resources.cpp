// File access for resource paths.
#include "engine/Resources.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#ifndef UNBROKEN_ASSETS_DIR
#define UNBROKEN_ASSETS_DIR "assets"
#endif

namespace engine {
namespace {

std::string& RootStorage() {
    static std::string root = UNBROKEN_ASSETS_DIR;
    return root;
}

}  // namespace

void Resources::SetRoot(std::string root) { RootStorage() = std::move(root); }
const std::string& Resources::Root() { return RootStorage(); }

std::string Resources::FileFor(const std::string& path, const std::string& extension) {
    return (std::filesystem::path(Root()) / (path + extension)).string();
}

bool Resources::Exists(const std::string& path, const std::string& extension) {
    std::error_code ec;
    return std::filesystem::is_regular_file(FileFor(path, extension), ec);
}

std::optional<std::string> Resources::LoadText(const std::string& path,
                                               const std::string& extension) {
    std::ifstream in(FileFor(path, extension), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

JsonLoad Resources::LoadJson(const std::string& path) {
    JsonLoad load;
    load.file = FileFor(path, ".json");
    auto text = LoadText(path, ".json");
    if (!text) {
        load.error = load.file + ": file not found";
        return load;
    }
    try {
        load.value = nlohmann::json::parse(*text);
    } catch (const nlohmann::json::parse_error& e) {
        load.error = load.file + ": invalid JSON: " + e.what();
    }
    return load;
}

}  // namespace engine

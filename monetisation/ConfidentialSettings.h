// Loads a configuration asset that holds keys: a failure names the file and what is wrong but
// never quotes its text, and leaves the defaults of a new record in place.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace unbroken {

// T has a static T FromJson(const nlohmann::json&) that throws std::runtime_error.
template <typename T>
const T& LoadConfidentialSettings(std::unique_ptr<T>& kept, const char* path, const char* label) {
    if (kept) return *kept;
    kept = std::make_unique<T>();
    const auto load = engine::Resources::LoadJson(path);
    try {
        // A parse error quotes the text around it, which may be a key: name only the file.
        if (!load.value)
            throw std::runtime_error(engine::Resources::Exists(path, ".json") ? "invalid JSON"
                                                                              : "file not found");
        *kept = T::FromJson(*load.value);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string(label) + " " + load.file + " not usable: " + e.what());
    }
    return *kept;
}

}  // namespace unbroken

// The lazily loaded configuration assets ("Settings/..."): on first use the asset is read and
// parsed once and kept; a missing or malformed asset is logged with the file and the reason,
// and leaves nothing kept, so the next use tries again.
#pragma once

#include <exception>
#include <memory>
#include <string>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine {

// T has a static std::unique_ptr<T> FromJson(const nlohmann::json&) that throws on bad data.
template <typename T>
T* LoadSettingsAsset(std::unique_ptr<T>& kept, const std::string& path, const std::string& label) {
    if (kept) return kept.get();
    const auto load = Resources::LoadJson(path);
    if (!load.value) {
        Log::Error(label + ": " + load.error);
        return nullptr;
    }
    try {
        kept = T::FromJson(*load.value);
    } catch (const std::exception& e) {
        Log::Error(label + ": " + load.file + ": " + e.what());
        kept.reset();
    }
    return kept.get();
}

}  // namespace engine

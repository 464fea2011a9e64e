// The configuration assets that always give a record ("Settings/GameSettings",
// "Settings/ApplicationSettings"): loaded through the engine's settings loader, and when the
// asset is missing or malformed (the loader logs why, once) a record of defaults is kept in its
// place, so no reader ever sees a missing record and none needs a fallback of its own.
#pragma once

#include <memory>
#include <string>

#include "engine/SettingsAsset.h"

namespace unbroken {

// T has a static std::unique_ptr<T> FromJson(const nlohmann::json&) that throws on bad data, and
// a default constructor that gives the record's defaults.
template <typename T>
T& LoadConfigAsset(std::unique_ptr<T>& kept, const std::string& path, const std::string& label) {
    if (T* loaded = engine::LoadSettingsAsset(kept, path, label)) return *loaded;
    kept = std::make_unique<T>();
    return *kept;
}

}  // namespace unbroken

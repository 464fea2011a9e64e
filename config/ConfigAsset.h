// The lazily kept configuration assets ("Settings/..."): read and parsed on first use and kept.
// A missing or malformed asset leaves a record of defaults in its place, with the reason logged
// once, so no reader ever sees a missing record and none needs a fallback of its own.
#pragma once

#include <exception>
#include <memory>
#include <string>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace unbroken {

// T has a static std::unique_ptr<T> FromJson(const nlohmann::json&) that throws on bad data, and
// a default constructor that gives the record's defaults.
template <typename T>
T& LoadConfigAsset(std::unique_ptr<T>& kept, const std::string& path, const std::string& label) {
    if (kept) return *kept;
    const auto load = engine::Resources::LoadJson(path);
    try {
        if (load.value) kept = T::FromJson(*load.value);
    } catch (const std::exception& e) {
        engine::Log::Error(label + ": " + load.file + ": " + e.what() + "; using the defaults");
    }
    if (!load.value) engine::Log::Error(label + ": " + load.error + "; using the defaults");
    if (!kept) kept = std::make_unique<T>();
    return *kept;
}

}  // namespace unbroken

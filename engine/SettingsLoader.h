// The loading behind engine::SettingsAsset (engine/SettingsAsset.h): included by the .cpp of each
// settings class, beside its field table, and by a reader of a settings file that keeps no
// instance of its own (LoadSettings).
#pragma once

#include <exception>
#include <memory>
#include <stdexcept>
#include <string>

#include "common/JsonRecord.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SettingsAsset.h"

namespace engine {

// The parse of a settings file; a refusal says what is wrong without the text around it.
inline nlohmann::json ParseSettingsText(const std::string& text) {
    try {
        return unbroken::ParseJsonLimited(text);
    } catch (const nlohmann::json::exception& e) {
        std::string what = e.what();
        if (what.starts_with("[json.")) what.erase(0, what.find("] ") + 2);
        if (const size_t quoted = what.find("; last read"); quoted != std::string::npos)
            what.erase(quoted);
        throw std::runtime_error("invalid JSON: " + what);
    }
}

// The record in the file at T::SETTINGS_ASSET_PATH, or T's defaults (logged) when the file cannot
// be used.
template <typename T>
T LoadSettings() {
    const std::string file = Resources::FileFor(T::SETTINGS_ASSET_PATH, ".json");
    try {
        const auto text = Resources::LoadText(T::SETTINGS_ASSET_PATH, ".json");
        if (!text) throw std::runtime_error("file not found");
        return unbroken::JsonRecordFrom<T>(ParseSettingsText(*text));
    } catch (const std::exception& e) {
        Log::Error(file + ": " + e.what() + "; the defaults stand in");
        return T{};
    }
}

template <typename T>
T& SettingsAsset<T>::Instance() {
    std::unique_ptr<T>& kept = Kept();
    if (!kept) {
        kept = std::make_unique<T>(LoadSettings<T>());
        if constexpr (requires(T & t) { t.OnInstance(); }) kept->OnInstance();
    }
    return *kept;
}

template <typename T>
void SettingsAsset<T>::Reset() {
    Kept().reset();
    if constexpr (requires { T::OnReset(); }) T::OnReset();
}

template <typename T>
T SettingsAsset<T>::FromJson(const nlohmann::json& json) {
    return unbroken::JsonRecordFrom<T>(json);
}

template <typename T>
std::unique_ptr<T>& SettingsAsset<T>::Kept() {
    static std::unique_ptr<T> kept;
    return kept;
}

}  // namespace engine

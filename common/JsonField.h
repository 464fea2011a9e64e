// Reads one optional field of a JSON object, the way every configuration and data file of the
// game does: an absent or null field keeps the value already there, a field of the wrong type
// throws naming the field (and never quoting its value, which may be a key).
#pragma once

#include <exception>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace unbroken {

template <typename T>
void ReadJsonField(const nlohmann::json& json, const std::string& name, T& into) {
    const auto it = json.find(name);
    if (it == json.end() || it->is_null()) return;
    try {
        into = it->get<T>();
    } catch (const std::exception& e) {
        // The library's type errors name the types only, so a text field never shows its value.
        throw std::runtime_error("field '" + name + "': " + e.what());
    }
}

}  // namespace unbroken

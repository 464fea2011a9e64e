// Reading the values of JSON objects, the way every configuration and data file of the game does.
// nlohmann's own get<T>() converts a number that does not fit (1e20 into an int, 1e300 into a
// float) with a plain cast, which is undefined behaviour; JsonGet refuses such a number, or a
// fraction for a whole number, with std::out_of_range, and a value of the wrong kind with
// nlohmann's type_error or std::invalid_argument. An entry of a list or map that is refused is
// named in a JsonFieldError ("[3].size"), so the reader of a record can name the whole path.
#pragma once

#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace unbroken {

// A value of a file that cannot be used: the path to it, by field names, list indices and map
// keys ("customFontSettings[2].size", empty for the whole file), and what is wrong with it. The
// reason never quotes a text value of the file, which may be a key.
class JsonFieldError : public std::runtime_error {
  public:
    JsonFieldError(std::string path, std::string reason)
        : std::runtime_error(path.empty() ? reason : "field '" + path + "': " + reason),
          _path(std::move(path)),
          _reason(std::move(reason)) {}

    // The same error seen from the object that holds `name` ("gameFontSetting", "[2]").
    JsonFieldError Within(const std::string& name) const {
        if (_path.empty()) return {name, _reason};
        return {name + (_path.front() == '[' ? "" : ".") + _path, _reason};
    }

  private:
    std::string _path;
    std::string _reason;
};

// The table of a record's fields, given by a specialisation (common/JsonRecord.h); a record with
// one is read through it, field by field.
template <typename T>
struct JsonFields;
template <typename T>
concept JsonRecord = requires {
    JsonFields<T>::fields;
};

namespace json_field_detail {

template <typename T>
struct IsVector : std::false_type {};
template <typename U, typename A>
struct IsVector<std::vector<U, A>> : std::true_type {};

template <typename T>
struct IsSharedPtr : std::false_type {};
template <typename U>
struct IsSharedPtr<std::shared_ptr<U>> : std::true_type {};

template <typename T>
struct IsOptional : std::false_type {};
template <typename U>
struct IsOptional<std::optional<U>> : std::true_type {};

template <typename T>
struct IsStringMap : std::false_type {};
template <typename U, typename C, typename A>
struct IsStringMap<std::map<std::string, U, C, A>> : std::true_type {};

[[noreturn]] inline void Refuse(const nlohmann::json& value, const char* type) {
    throw std::out_of_range("the number " + value.dump() + " does not fit " + type);
}

// The library's get<int>() takes true for 1; a number member takes numbers only.
inline void NumberOnly(const nlohmann::json& value) {
    if (!value.is_number())
        throw std::invalid_argument(std::string("must be a number, not ") + value.type_name());
}

// Every number below `value` fits a float: the check for types read through their own
// from_json, which take their numbers as floats.
inline void CheckFloats(const nlohmann::json& value) {
    if (value.is_number_float()) {
        if (std::abs(value.get<double>()) > std::numeric_limits<float>::max())
            Refuse(value, "a float");
    } else if (value.is_structured()) {
        for (const auto& item : value) CheckFloats(item);
    }
}

// What was wrong, in the words of the error path: missing, wrong type or out of range.
inline std::string Reason(const std::exception& e) {
    if (dynamic_cast<const std::out_of_range*>(&e)) return std::string("out of range: ") + e.what();
    std::string what = e.what();
    // The library's own errors start with their id ("[json.exception.type_error.302] ").
    if (dynamic_cast<const nlohmann::json::exception*>(&e) && what.starts_with("[json."))
        what.erase(0, what.find("] ") + 2);
    return "wrong type: " + what;
}

// Runs `read` for the entry `name` of a list or map, naming the entry in whatever it throws.
template <typename Read>
auto Entry(const std::string& name, Read&& read) {
    try {
        return read();
    } catch (const JsonFieldError& e) {
        throw e.Within(name);
    } catch (const std::exception& e) {
        throw JsonFieldError(name, Reason(e));
    }
}

}  // namespace json_field_detail

template <typename T>
T JsonGet(const nlohmann::json& value) {
    using namespace json_field_detail;
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
        return value.get<T>();
    } else if constexpr (std::is_integral_v<T>) {
        NumberOnly(value);
        if (value.is_number_unsigned()) {
            if (value.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<T>::max()))
                Refuse(value, "a whole number of this range");
        } else if (value.is_number_integer()) {
            const int64_t v = value.get<int64_t>();
            if constexpr (std::is_signed_v<T>) {
                if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max())
                    Refuse(value, "a whole number of this range");
            } else if (v < 0 || static_cast<uint64_t>(v) > std::numeric_limits<T>::max()) {
                Refuse(value, "a whole number of this range");
            }
        } else if (value.is_number_float()) {
            // Bounds as doubles: the maximum of a 64-bit type rounds up to 2^63 or 2^64.
            const double v = value.get<double>();
            const double low = static_cast<double>(std::numeric_limits<T>::min());
            const double high = static_cast<double>(std::numeric_limits<T>::max());
            if (!(v >= low && v < high + 1.0) || v != std::trunc(v))
                Refuse(value, "a whole number of this range");
            return static_cast<T>(v);
        }
        return value.get<T>();
    } else if constexpr (std::is_floating_point_v<T>) {
        NumberOnly(value);
        if (value.is_number_float() &&
            std::abs(value.get<double>()) > static_cast<double>(std::numeric_limits<T>::max()))
            Refuse(value, "a float");
        return value.get<T>();
    } else if constexpr (IsVector<T>::value) {
        if (!value.is_array())
            throw std::invalid_argument(std::string("must be an array, not ") + value.type_name());
        T out;
        out.reserve(value.size());
        for (size_t i = 0; i < value.size(); ++i)
            out.push_back(Entry("[" + std::to_string(i) + "]",
                                [&] { return JsonGet<typename T::value_type>(value[i]); }));
        return out;
    } else if constexpr (IsStringMap<T>::value) {
        if (!value.is_object())
            throw std::invalid_argument(std::string("must be an object, not ") + value.type_name());
        T out;
        for (auto it = value.begin(); it != value.end(); ++it)
            out.emplace(it.key(),
                        Entry(it.key(), [&] { return JsonGet<typename T::mapped_type>(*it); }));
        return out;
    } else if constexpr (IsSharedPtr<T>::value) {
        return std::make_shared<typename T::element_type>(JsonGet<typename T::element_type>(value));
    } else if constexpr (IsOptional<T>::value) {
        return T(JsonGet<typename T::value_type>(value));
    } else if constexpr (JsonRecord<T>) {
        // Through the record's adl_serializer (common/JsonRecord.h), which checks each member's
        // numbers against the member's own type.
        return value.get<T>();
    } else {
        CheckFloats(value);
        return value.get<T>();
    }
}

// Nesting deeper than any file of the game needs. Copying, printing or walking a JSON value
// recurses once per level, so a file nested a hundred thousand levels deep would overflow the
// stack in whatever reads it next: such text is refused while it is parsed.
inline constexpr int MaxJsonDepth = 64;

// The refusal of text nested deeper than MaxJsonDepth; a nlohmann exception, so every reader
// that handles the library's parse errors handles it too.
class JsonTooDeep : public nlohmann::json::exception {
  public:
    JsonTooDeep()
        : exception(0, ("nested deeper than " + std::to_string(MaxJsonDepth) + " levels").c_str()) {
    }
};

// nlohmann::json::parse with the depth limit: throws the library's parse_error for text that is
// not JSON and JsonTooDeep for text nested too deep. `input` is anything the library parses
// (a string, a string view, a stream).
template <typename Input>
nlohmann::json ParseJsonLimited(Input&& input) {
    return nlohmann::json::parse(
        std::forward<Input>(input),
        [](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
            if ((event == nlohmann::json::parse_event_t::object_start ||
                 event == nlohmann::json::parse_event_t::array_start) &&
                depth >= MaxJsonDepth)
                throw JsonTooDeep();
            return true;
        });
}

}  // namespace unbroken

// Records read from JSON through a table of their fields. A record names each field once, with
// the member it fills (the member's type says how the value is read, through JsonGet):
//
//   template <> struct JsonFields<FreezeLevelPosition> {
//       static constexpr auto fields = std::tuple{Field("levelId", &FreezeLevelPosition::levelId),
//                                                 Field("orderNum",
//                                                 &FreezeLevelPosition::orderNum)};
//   };
//
// A field absent or null keeps the member's default; a Required one is refused when missing. A
// record nested in another, or a list of them, is read through its own table, and an error names
// the whole path ("customFontSettings[2].gameFontSetting.size"). A table may add
// `static void Check(T&)`, run once the fields are read, for rules between fields; it throws a
// JsonFieldError. Records become nlohmann types of their own (adl_serializer), so
// `json.get<T>()` reads one too. Fields the table does not name are left alone.
#pragma once

#include <string>
#include <tuple>

#include <nlohmann/json.hpp>

#include "common/JsonField.h"

namespace unbroken {

template <typename Record, typename Member>
struct JsonFieldSpec {
    const char* name;
    Member Record::*member;
    bool required;
};

// A field that, when absent, takes the value of another member read before it.
template <typename Record, typename Member>
struct JsonFieldOr {
    const char* name;
    Member Record::*member;
    Member Record::*otherwise;
};

// An object of the file whose fields fill members of the record itself ("music": {"clip": ...}).
template <typename Record, typename... Fields>
struct JsonFieldGroup {
    const char* name;
    std::tuple<Fields...> fields;
};

template <typename Record, typename Member>
constexpr JsonFieldSpec<Record, Member> Field(const char* name, Member Record::*member) {
    return {name, member, false};
}

template <typename Record, typename Member>
constexpr JsonFieldSpec<Record, Member> Required(const char* name, Member Record::*member) {
    return {name, member, true};
}

template <typename Record, typename Member>
constexpr JsonFieldOr<Record, Member> FieldOr(const char* name, Member Record::*member,
                                              Member Record::*otherwise) {
    return {name, member, otherwise};
}

template <typename Record, typename... Members>
constexpr auto Group(const char* name, JsonFieldSpec<Record, Members>... fields) {
    return JsonFieldGroup<Record, JsonFieldSpec<Record, Members>...>{name, {fields...}};
}

namespace json_record_detail {

inline const nlohmann::json* Find(const nlohmann::json& object, const char* name) {
    const auto it = object.find(name);
    return it == object.end() || it->is_null() ? nullptr : &*it;
}

inline void RequireObject(const nlohmann::json& value) {
    if (!value.is_object())
        throw std::invalid_argument(std::string("must be an object, not ") + value.type_name());
}

template <typename Record, typename Member>
void Read(const nlohmann::json& object, Record& into, const JsonFieldSpec<Record, Member>& f) {
    const nlohmann::json* value = Find(object, f.name);
    if (!value) {
        if (f.required) throw JsonFieldError(f.name, "missing");
        return;
    }
    into.*f.member = json_field_detail::Entry(f.name, [&] { return JsonGet<Member>(*value); });
}

template <typename Record, typename Member>
void Read(const nlohmann::json& object, Record& into, const JsonFieldOr<Record, Member>& f) {
    const nlohmann::json* value = Find(object, f.name);
    into.*f.member = value
                         ? json_field_detail::Entry(f.name, [&] { return JsonGet<Member>(*value); })
                         : into.*f.otherwise;
}

template <typename Record, typename... Fields>
void Read(const nlohmann::json& object, Record& into,
          const JsonFieldGroup<Record, Fields...>& group) {
    const nlohmann::json* value = Find(object, group.name);
    if (!value) return;
    json_field_detail::Entry(group.name, [&] {
        RequireObject(*value);
        std::apply([&](const auto&... f) { (Read(*value, into, f), ...); }, group.fields);
    });
}

}  // namespace json_record_detail

// Reads `json` into `into` through its table; throws what JsonGet throws, named by field.
template <JsonRecord T>
void ReadJsonRecord(const nlohmann::json& json, T& into) {
    json_record_detail::RequireObject(json);
    std::apply([&](const auto&... f) { (json_record_detail::Read(json, into, f), ...); },
               JsonFields<T>::fields);
    if constexpr (requires(T & r) { JsonFields<T>::Check(r); }) JsonFields<T>::Check(into);
}

// A record from a whole file's object, with the defaults where the file is silent; every refusal
// is a JsonFieldError.
template <JsonRecord T>
T JsonRecordFrom(const nlohmann::json& json) {
    T record{};
    try {
        ReadJsonRecord(json, record);
    } catch (const JsonFieldError&) {
        throw;
    } catch (const std::exception& e) {
        throw JsonFieldError("", json_field_detail::Reason(e));
    }
    return record;
}

}  // namespace unbroken

namespace nlohmann {

template <unbroken::JsonRecord T>
struct adl_serializer<T> {
    static void from_json(const json& j, T& into) {
        into = T{};
        unbroken::ReadJsonRecord(j, into);
    }
};

}  // namespace nlohmann

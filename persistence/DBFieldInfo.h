// A stored member of a record class: its attribute and the means to read and write it on any
// record of that class. Record classes list theirs with DBFieldInfo::Of(&Record::member, {...}),
// which is the whole declaration a new stored member needs.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>

#include "persistence/DBFieldAttribute.h"
#include "persistence/DateTimeExtensions.h"
#include "persistence/SafeNumber.h"

namespace unbroken {

class DBRecord;

// The member types a record may store, in the order of DBFieldValue's alternatives. A text member
// is optional: an unset text is null, has no row written for it and is left out of exports.
enum class DBFieldType {
    Int,
    Long,
    Float,
    Double,
    Bool,
    Text,
    DateTime,
    SafeInt,
    SafeLong,
    SafeFloat
};
using DBText = std::optional<std::string>;
using DBFieldValue =
    std::variant<int, int64_t, float, double, bool, DBText, DateTime, SafeInt, SafeLong, SafeFloat>;

class DBFieldInfo {
  public:
    template <typename TRecord, typename TMember>
    static DBFieldInfo Of(TMember TRecord::*member, DBFieldAttribute attribute) {
        static_assert(std::is_base_of_v<DBRecord, TRecord>, "stored members belong to records");
        DBFieldInfo field(std::move(attribute), TypeOf<TMember>());
        field._get = [member](const DBRecord& record) -> DBFieldValue {
            return static_cast<const TRecord&>(record).*member;
        };
        field._set = [member](DBRecord& record, const DBFieldValue& value) {
            static_cast<TRecord&>(record).*member = std::get<TMember>(value);
        };
        return field;
    }

    DBFieldValue Get(const DBRecord& record) const { return _get(record); }
    void Set(DBRecord& record, const DBFieldValue& value) const { _set(record, value); }
    DBFieldType Type() const { return _type; }
    const std::string& Name() const { return dbFieldAttribute.name; }

    DBFieldAttribute dbFieldAttribute;

  private:
    DBFieldInfo(DBFieldAttribute attribute, DBFieldType type)
        : dbFieldAttribute(std::move(attribute)), _type(type) {}

    template <typename T>
    static constexpr DBFieldType TypeOf() {
        using std::is_same_v;
        if constexpr (is_same_v<T, int>)
            return DBFieldType::Int;
        else if constexpr (is_same_v<T, int64_t>)
            return DBFieldType::Long;
        else if constexpr (is_same_v<T, float>)
            return DBFieldType::Float;
        else if constexpr (is_same_v<T, double>)
            return DBFieldType::Double;
        else if constexpr (is_same_v<T, bool>)
            return DBFieldType::Bool;
        else if constexpr (is_same_v<T, DBText>)
            return DBFieldType::Text;
        else if constexpr (is_same_v<T, DateTime>)
            return DBFieldType::DateTime;
        else if constexpr (is_same_v<T, SafeInt>)
            return DBFieldType::SafeInt;
        else if constexpr (is_same_v<T, SafeLong>)
            return DBFieldType::SafeLong;
        else if constexpr (is_same_v<T, SafeFloat>)
            return DBFieldType::SafeFloat;
        else
            static_assert(sizeof(T) == 0, "not a member type the tables can store");
    }

    std::function<DBFieldValue(const DBRecord&)> _get;
    std::function<void(DBRecord&, const DBFieldValue&)> _set;
    DBFieldType _type;
};

}  // namespace unbroken

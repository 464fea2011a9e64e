// Number value types kept masked in memory (SafeInt, SafeLong, SafeFloat), so that the profile's
// counters cannot be found by scanning for their plain value. Each value carries its own random
// mask; a value whose storage is all zero holds 0, which is what a default record member is.
#pragma once

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>

#include "persistence/StoredText.h"

namespace unbroken {

namespace SafeNumberMask {
// A fresh non-zero mask from a per-process generator.
uint64_t Next();
}  // namespace SafeNumberMask

template <typename T, typename TBits>
class SafeNumber {
  public:
    SafeNumber() = default;
    explicit SafeNumber(T value) { SetValue(value); }

    T GetValue() const {
        TBits bits = _masked ^ _mask;
        T value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

    void SetValue(T value) {
        TBits bits;
        std::memcpy(&bits, &value, sizeof bits);
        _mask = static_cast<TBits>(SafeNumberMask::Next());
        _masked = bits ^ _mask;
    }

    std::string ToString() const {
        if constexpr (std::is_floating_point_v<T>)
            return StoredText::FromFloat(GetValue());
        else
            return StoredText::FromInt(GetValue());
    }

    // Whole-number sums and differences saturate at the type's limits: a counter at its maximum
    // stays there instead of wrapping to a negative count.
    friend SafeNumber operator+(const SafeNumber& a, const SafeNumber& b) {
        if constexpr (std::is_integral_v<T>) {
            T sum;
            if (__builtin_add_overflow(a.GetValue(), b.GetValue(), &sum))
                return SafeNumber(b.GetValue() > 0 ? std::numeric_limits<T>::max()
                                                   : std::numeric_limits<T>::min());
            return SafeNumber(sum);
        } else {
            return SafeNumber(a.GetValue() + b.GetValue());
        }
    }
    friend SafeNumber operator-(const SafeNumber& a, const SafeNumber& b) {
        if constexpr (std::is_integral_v<T>) {
            T difference;
            if (__builtin_sub_overflow(a.GetValue(), b.GetValue(), &difference))
                return SafeNumber(b.GetValue() < 0 ? std::numeric_limits<T>::max()
                                                   : std::numeric_limits<T>::min());
            return SafeNumber(difference);
        } else {
            return SafeNumber(a.GetValue() - b.GetValue());
        }
    }
    friend bool operator==(const SafeNumber& a, const SafeNumber& b) {
        return a.GetValue() == b.GetValue();
    }
    friend bool operator<(const SafeNumber& a, const SafeNumber& b) {
        return a.GetValue() < b.GetValue();
    }
    friend bool operator>(const SafeNumber& a, const SafeNumber& b) {
        return a.GetValue() > b.GetValue();
    }
    friend bool operator<(const SafeNumber& a, T b) { return a.GetValue() < b; }
    friend bool operator>(const SafeNumber& a, T b) { return a.GetValue() > b; }
    friend bool operator<(T a, const SafeNumber& b) { return a < b.GetValue(); }
    friend bool operator>(T a, const SafeNumber& b) { return a > b.GetValue(); }

  private:
    TBits _masked = 0;
    TBits _mask = 0;
};

using SafeInt = SafeNumber<int32_t, uint32_t>;
using SafeLong = SafeNumber<int64_t, uint64_t>;
using SafeFloat = SafeNumber<float, uint32_t>;

}  // namespace unbroken

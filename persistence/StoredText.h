// The invariant-culture texts in which numbers and flags are stored: "True"/"False", a point as
// decimal separator, floats with 7 and doubles with 15 significant digits in the general format
// (12.5, 1E-05, 1). Parsing is strict so that a tampered or foreign text is reported, not guessed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace unbroken::StoredText {

std::string FromInt(int64_t value);
std::string FromFloat(float value);
std::string FromDouble(double value);
std::string FromBool(bool value);

// Each throws DBFormatException when the whole text (surrounding blanks aside) is not a value of
// the type.
int32_t ToInt(std::string_view text);
int64_t ToLong(std::string_view text);
float ToFloat(std::string_view text);
double ToDouble(std::string_view text);
bool ToBool(std::string_view text);

}  // namespace unbroken::StoredText

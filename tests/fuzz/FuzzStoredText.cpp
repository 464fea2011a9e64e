// Stored texts of record fields: the first byte picks the member type, the rest is the text. A
// text either reads as a value or is refused with DBFormatException; a value read writes a text
// that reads back to the same text, for every type whose text is exact.
#include <string>

#include "FuzzSupport.h"
#include "persistence/DBException.h"
#include "persistence/DBTable.h"

using namespace unbroken;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    constexpr int TypeCount = static_cast<int>(DBFieldType::SafeFloat) + 1;
    const auto type = static_cast<DBFieldType>(data[0] % TypeCount);
    const std::string text(fuzz::Text(data + 1, size - 1));
    DBFieldValue value;
    try {
        value = DBTable::ConvertStringToObject(type, text);
    } catch (const DBFormatException&) {
        return 0;
    }
    const DBText written = DBTable::ConvertObjectToString(value);
    if (!written) return 0;
    const DBText again =
        DBTable::ConvertObjectToString(DBTable::ConvertStringToObject(type, *written));
    // Float and double texts carry 7 and 15 digits, which need not read back to the same digits.
    const bool exact =
        type != DBFieldType::Float && type != DBFieldType::Double && type != DBFieldType::SafeFloat;
    if (exact && again != written) fuzz::Broken("a stored text does not read back to itself");
    return 0;
}

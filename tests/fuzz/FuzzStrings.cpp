// String tables: read a table, then format every text as the game does, with whole-number,
// negative and word arguments and with none.
#include <map>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "common/TextFormat.h"
#include "engine/Resources.h"
#include "services/LocaleService.h"

using namespace unbroken;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool silenced = (fuzz::SilenceLog(), true);
    (void)silenced;
    static const std::vector<std::string> args = {"7", "-12", "key", "0", "2147483647"};
    // The format alone too, so that inputs that are not a table still reach the formatter.
    FormatText(fuzz::Text(data, size), args);
    const auto parsed = engine::Resources::ParseJson(fuzz::Text(data, size), "text_EN.json");
    if (!parsed.value) return 0;
    std::map<std::string, LocaleData> table;
    if (!LocaleService::ReadTable(*parsed.value, table)) return 0;
    for (const auto& [id, entry] : table) {
        FormatText(entry.Text, args);
        FormatText(entry.Text, {});
    }
    return 0;
}

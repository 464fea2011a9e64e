// Look-up and formatting of a localised text.
#include "services/LocalizedFormat.h"

#include "common/TextFormat.h"
#include "services/LocaleService.h"

namespace unbroken {

// Looks a string id up through the locale service and hands the text to FormatText; the plain
// version passes the caller's values, the counting one picks the plural form and passes the count
// as the only value.
std::string LocalizedFormat(const std::string& id, const std::vector<std::string>& values) {
    LocaleService* locale = LocaleService::Instance();
    const std::string format = locale ? locale->GetString(id) : "[Error=" + id + "]";
    return FormatText(format, values);
}

std::string LocalizedCountFormat(const std::string& id, long long count) {
    LocaleService* locale = LocaleService::Instance();
    const std::string format = locale ? locale->GetString(id, count) : "[Error=" + id + "]";
    return FormatText(format, {std::to_string(count)});
}

}  // namespace unbroken

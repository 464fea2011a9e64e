// Chapters are counted from the configured size; a size below one counts as one.
#include "menus/Chapters.h"

#include <algorithm>

#include "config/GameSettings.h"
#include "services/LocalizedFormat.h"

namespace unbroken::chapters {

namespace {

int Size() {
    return std::max(1, GameSettings::Instance().chapterSize);
}

}  // namespace

int Of(int position) {
    return (std::max(position, 1) - 1) / Size() + 1;
}

int FirstPosition(int chapter) {
    return (std::max(chapter, 1) - 1) * Size() + 1;
}

std::string Title(int chapter) {
    const std::string number = std::to_string(chapter);
    return LocalizedFormat("chapter_number", {number}) + " \u00b7 " +
           LocalizedFormat("chapter_" + number);
}

}  // namespace unbroken::chapters

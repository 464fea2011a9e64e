// Filling a chapter header.
#include "menus/ChapterHeaderItem.h"

#include "menus/ChapterHeaderData.h"
#include "menus/Chapters.h"

namespace unbroken {

// Writes the chapter's title into a recycled cell, whose old text stays when the row is not a
// chapter header.
void ChapterHeaderItem::SetData(const BaseCollectionData* data, bool) {
    const auto* header = dynamic_cast<const ChapterHeaderData*>(data);
    if (title && header) title->text = chapters::Title(header->chapter);
}

}  // namespace unbroken

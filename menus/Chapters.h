// The play order in chapters of GameSettings.chapterSize positions, each named by the string
// "chapter_N" of the string tables; the level list heads each chapter and the menu names the one
// in play.
#pragma once

#include <string>

namespace unbroken::chapters {

// The chapter (from 1) of a play position (from 1); positions before the first count as it.
int Of(int position);
// The play position that opens a chapter.
int FirstPosition(int chapter);
// "Chapter 3 · Bridges" in the player's language.
std::string Title(int chapter);

}  // namespace unbroken::chapters

// The cell of a coming-soon row: its look is all in its template, so there is nothing to fill.
#pragma once

#include "menus/BaseCollectionItem.h"

namespace unbroken {

class ComingSoonCollectionItem : public BaseCollectionItem {};

}  // namespace unbroken

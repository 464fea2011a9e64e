// A row kind the level list can show as a "coming soon" banner; the list's own builder puts the
// levels to come into an ordinary level cell instead, so nothing makes one today.
#pragma once

#include "menus/BaseCollectionData.h"

namespace unbroken {

class ComingSoonCollectionData : public BaseCollectionData {};

}  // namespace unbroken

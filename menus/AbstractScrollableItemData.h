// Base of the data shown by one cell of a presenter-driven scroll list.
#pragma once

namespace unbroken {

struct AbstractScrollableItemData {
    virtual ~AbstractScrollableItemData() = default;
};

}  // namespace unbroken

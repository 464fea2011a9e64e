// Base of the level list's row data.
#pragma once

namespace unbroken {

class BaseCollectionData {
  public:
    virtual ~BaseCollectionData() = default;
};

}  // namespace unbroken

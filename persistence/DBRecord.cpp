// The id member shared by every record class.
#include "persistence/DBRecord.h"

namespace unbroken {

std::vector<DBFieldInfo> DBRecord::DbFields() {
    return {DBFieldInfo::Of(&DBRecord::id, {"id", 0, false, "", true})};
}

std::vector<DBFieldInfo> DBRecord::Then(std::vector<DBFieldInfo> own,
                                        std::vector<DBFieldInfo> inherited) {
    for (auto& field : inherited) own.push_back(std::move(field));
    return own;
}

}  // namespace unbroken

// Save and delete of a writable record through its owning table.
#include "persistence/WriteableDBRecord.h"

#include "persistence/WriteableDBTable2.h"

namespace unbroken {

WriteableDBTable2& WriteableDBRecord::Table() const {
    auto* table = dynamic_cast<WriteableDBTable2*>(&ParentTable());
    if (!table) throw DBInvalidCastException("DB: a writable record needs a writable table");
    return *table;
}

void WriteableDBRecord::Save() {
    Table().SaveObject(*this, true, false);
}
void WriteableDBRecord::SaveAll() {
    Table().SaveObject(*this, false, false);
}
void WriteableDBRecord::Delete() {
    Table().DeleteObject(id);
}

}  // namespace unbroken

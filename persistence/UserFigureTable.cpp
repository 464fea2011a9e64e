// Keeping and forgetting figures.
#include "persistence/UserFigureTable.h"

#include "engine/Log.h"
#include "persistence/UserDBManager.h"

namespace unbroken {

// Figures live in memory as the table's records, and both changes go to the file at once. A
// failure on either path leaves the list of figures as it was before the call.
UserFigureTable::UserFigureTable(std::shared_ptr<SQLiteDB2> database)
    : WriteableDBTable2(std::move(database), "UserFigure", DBRowType::Of<UserFigureRecord>(),
                        true) {}

int UserFigureTable::Keep(const std::string& code, int grade) {
    auto& record = MakeNewObject<UserFigureRecord>();
    record.code = code;
    record.grade = SafeInt(grade);
    const int id = record.id;
    if (UserDBManager::SaveRecord(record)) return id;
    // The record joined the table before the save, so it has to be taken out again or Figures
    // would list it.
    RemoveRecord(id);
    return 0;
}

bool UserFigureTable::Forget(int id) {
    // An id that is not held counts as forgotten, so repeating the call does no harm.
    if (!GetObjectById<UserFigureRecord>(id)) return true;
    try {
        DeleteObject(id);
        return true;
    } catch (const std::exception& e) {
        engine::Log::Error("Error save user DB '" + UserDBManager::DatabasePath() +
                           "': " + e.what());
        UserDBManager::onSaveFailed.Invoke(e.what());
        return false;
    }
}

std::vector<UserFigureRecord*> UserFigureTable::Figures() const {
    std::vector<UserFigureRecord*> figures;
    for (int i = 0; i < Count(); ++i) figures.push_back(GetObjectByIndex<UserFigureRecord>(i));
    return figures;
}

}  // namespace unbroken

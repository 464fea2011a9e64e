// The player's profile record (table "User", id 1): settings, progress, keys and flags.
#pragma once

#include "persistence/WriteableDBRecord.h"

namespace unbroken {

// Holds the profile as plain members and maps each one to a named row of the "User" table.
// UserTable creates the single record, fills in the first-start values and corrects the counters
// on load, while WriteableDBTable2 reads and writes the rows through the list DbFields returns.
// The initial values below apply when the file has no row for a member.
class UserRecord : public WriteableDBRecord {
  public:
    explicit UserRecord(DBTable& parentTable) : WriteableDBRecord(parentTable) {}
    std::unique_ptr<DBRecord> Clone() const override { return std::make_unique<UserRecord>(*this); }

    // The strings are the row names in the file and may differ from the members: isLocalBan is
    // stored as "flag1". Changing a string leaves the old rows unread, since the load passes over
    // names it does not know.
    static std::vector<DBFieldInfo> DbFields() {
        using R = UserRecord;
        // Fields are unprotected unless marked. A protected field whose hash does not match is
        // loaded from its rollback text instead of the stored one.
        auto f = [](auto member, const char* name, bool isProtected = false,
                    const char* rollback = "") {
            return DBFieldInfo::Of(member, {name, 0, isProtected, rollback, true});
        };
        return Then(
            {
                f(&R::firstInitDone, "firstInitDone", true, "True"),
                f(&R::firstInitVersion, "firstInitVersion", true, ""),
                f(&R::tableCreateTime, "tableCreateTime"),
                f(&R::isLocalBan, "flag1", true, "True"),
                f(&R::isServerBan, "flag2", true, "True"),
                f(&R::isMusic, "isMusic", true, "True"),
                f(&R::isSound, "isSound", true, "True"),
                f(&R::isVibration, "isVibration", true, "True"),
                f(&R::language, "language"),
                f(&R::restoredIap, "restoredIap"),
                f(&R::disableAds, "disableAds", true, "True"),
                f(&R::isTutorialComplete, "isTutorialComplete", true, "True"),
                f(&R::isShowRateDialog, "isShowRateDialog"),
                f(&R::showRateUsDateTime, "showRateUsDateTime"),
                f(&R::isRateGame, "isRateGame"),
                f(&R::levelCompleteCount, "levelCompleteCount"),
                f(&R::randomLevelCompleteCount, "randomLevelCompleteCount"),
                f(&R::lastLoadedLevel, "lastLoadedLevel"),
                f(&R::randomLevel, "randomLevel"),
                f(&R::keyCount, "keyCount"),
                f(&R::dailyRewardIndex, "dailyRewardIndex"),
                f(&R::lastDailyShowTime, "lastDailyShowTime"),
                f(&R::applicationQuitOnLevel, "applicationQuitOnLevel"),
                f(&R::theme, "theme"),
                f(&R::mistakeCount, "mistakeCount"),
                f(&R::isEndingShown, "isEndingShown"),
            },
            WriteableDBRecord::DbFields());
    }

    // Turned true together with the first-start values, in one save; later loads then only check
    // ranges.
    bool firstInitDone = false;
    DBText firstInitVersion;
    DateTime tableCreateTime = DateTimeExtensions::MinValue();
    bool isLocalBan = false;
    bool isServerBan = false;
    // Sound, music and vibration are off here and switched on by the first start.
    bool isMusic = false;
    bool isSound = false;
    bool isVibration = false;
    DBText language;
    bool restoredIap = false;
    bool disableAds = false;
    bool isTutorialComplete = false;
    bool isShowRateDialog = false;
    DateTime showRateUsDateTime = DateTimeExtensions::MinValue();
    bool isRateGame = false;
    SafeInt levelCompleteCount;
    SafeInt randomLevelCompleteCount;
    // Counts from 1, unlike dailyRewardIndex, which counts from 0.
    SafeInt lastLoadedLevel;
    bool randomLevel = false;
    // Change it through UserTable::AddKey and RemoveKey, which also save and raise the event.
    SafeInt keyCount;
    SafeInt dailyRewardIndex;
    DateTime lastDailyShowTime = DateTimeExtensions::MinValue();
    SafeInt applicationQuitOnLevel;
    DBText theme;          // "Light" or "Dark" once the player chose; empty follows the system
    SafeInt mistakeCount;  // every mistake of every level played
    bool isEndingShown = false;  // the ending after the last level has been seen
};

}  // namespace unbroken

// Entry of the persistence start-up: one frame after Init the user database begins to load.
// Also fetches the versioned game database shipped in the streaming assets folder, and hashes
// whole files.
#pragma once

#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Task.h"
#include "persistence/Sha1Hasher.h"

namespace unbroken {

class DBManager {
  public:
    enum class AbuseCode {
        ChangedGameDb = 101,
        ChangedFieldInUserDb = 102,
        ChangedDeviceId = 103,
        ChangedLocalTime = 104,
        InvalidMoneyAfterBuy = 105,
        InvalidPayment = 200,
    };

    // The first call starts the start-up task on the component; later calls do nothing.
    static void Init(engine::Component* initScript);
    static bool WasInited() { return _wasInited; }
    // Forgets that Init ran, so that a new run in the same process starts again.
    static void Unload();

    // Copies streaming assets "game_<db_ver>.db" into the temporary cache folder and sets
    // GameDbPath; each failure is logged and leaves GameDbPath empty.
    static void GetGameDbFilename();
    static const std::string& GameDbPath() { return _gameDbPath; }

    // SHA-1 of the file's bytes; a file that cannot be read throws DBException naming it.
    static std::string CalculateHash(const std::string& fileName);
    static std::string GetHash(Sha1Hasher& crypto, std::string_view input);

  private:
    static engine::Task StartupTask(engine::Component* initScript);

    static bool _wasInit;
    static bool _wasInited;
    static std::string _gameDbPath;
};

}  // namespace unbroken

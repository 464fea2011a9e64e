// The player's folder in the browser: an IndexedDB-backed folder (IDBFS) that is read back
// before the game starts and written out after every change to its files, so a closed tab loses
// nothing that was saved (user.db, purchases, the device id, the service logs).
#pragma once

#include <string>

namespace unbroken {

class IdbfsProfile {
  public:
    explicit IdbfsProfile(std::string folder) : _folder(std::move(folder)) {}

    // Mounts the folder and starts reading it back from IndexedDB.
    void Mount();
    // Whether the read-back has finished (with or without an error, which is logged).
    bool Loaded() const;
    // Starts writing the folder out when its files changed since the last call; a write asked
    // for while one runs follows it.
    void SyncIfChanged();

    const std::string& folder() const { return _folder; }

  private:
    std::string _folder;
    std::string _signature;
};

}  // namespace unbroken

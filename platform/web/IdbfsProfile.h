// The player's folder in the browser: an IndexedDB-backed folder (IDBFS) that is read back
// before the game starts and written out after every change to its files, so a closed tab loses
// nothing that was saved (user.db, purchases, the device id, the service logs). Where the
// browser refuses IndexedDB or has none, the folder lives in memory only and the game plays on.
#pragma once

#include <string>

namespace unbroken {

class IdbfsProfile {
  public:
    // Whether what is written reaches the browser's storage.
    enum class Storage { Kept, Refused, Missing };
    // How often a failed write is tried again before it counts as failed.
    static constexpr int Retries = 3;

    explicit IdbfsProfile(std::string folder) : _folder(std::move(folder)) {}

    // Mounts the folder and starts reading it back from IndexedDB. Also writes the folder out
    // when the page is hidden or left, whatever the frames did.
    void Mount();
    // Whether the read-back has finished (with or without an error, which is logged).
    bool Loaded() const;
    // Known once Loaded(): Refused or Missing mean nothing is kept past this page.
    Storage storage() const;
    // Starts writing the folder out at once when its files changed since the last call. Each
    // write goes in a transaction of its own, queued behind those still running; a failed one is
    // tried again (Retries times, a little later each time).
    void SyncIfChanged();
    // True once for every write that failed all its tries since the last call.
    bool TakeFailedWrite();

    const std::string& folder() const { return _folder; }

  private:
    std::string _folder;
};

}  // namespace unbroken

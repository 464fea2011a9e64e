// IDBFS mount and write-out. The JavaScript side keeps its state on Module.unbrokenProfile
// (loaded, saving, saves) where the page and the browser test can read it.
#include "platform/web/IdbfsProfile.h"

#include <emscripten.h>

#include "platform/web/FolderSignature.h"

namespace {

// clang-format off
EM_JS(void, unbroken_profile_mount, (const char* folder), {
    var path = UTF8ToString(folder);
    var state = Module.unbrokenProfile = {loaded: false, saving: false, again: false, saves: 0};
    try { FS.mkdir(path); } catch (e) {}
    FS.mount(IDBFS, {}, path);
    FS.syncfs(true, function(err) {
        if (err) console.error("Cannot read the saved profile: " + err);
        state.loaded = true;
    });
});

EM_JS(int, unbroken_profile_loaded, (), {
    return Module.unbrokenProfile && Module.unbrokenProfile.loaded ? 1 : 0;
});

EM_JS(void, unbroken_profile_save, (), {
    var state = Module.unbrokenProfile;
    if (state.saving) { state.again = true; return; }
    state.saving = true;
    var run = function() {
        FS.syncfs(false, function(err) {
            if (err) console.error("Cannot save the profile: " + err);
            else state.saves++;
            if (state.again) { state.again = false; run(); } else state.saving = false;
        });
    };
    run();
});
// clang-format on

}  // namespace

namespace unbroken {

void IdbfsProfile::Mount() {
    unbroken_profile_mount(_folder.c_str());
}

bool IdbfsProfile::Loaded() const {
    return unbroken_profile_loaded() != 0;
}

void IdbfsProfile::SyncIfChanged() {
    std::string now = FolderSignature(_folder);
    if (now == _signature) return;
    _signature = std::move(now);
    unbroken_profile_save();
}

}  // namespace unbroken

// IDBFS mount and write-out. The JavaScript side keeps its state on Module.unbrokenProfile
// (loaded, storage, saves, failed, pending) where the page and the browser test can read it.
//
// Writes do not go through FS.syncfs: it first reads the whole stored set back, and only then
// starts writing, so a tab closed in that time lost the last save. The folder was read in
// whole at start, so what is stored is known here; each write compares the files with it and
// issues every put and delete of the changed ones in one transaction, at once, before the call
// returns. The records are IDBFS's own, so the next start reads them back with FS.syncfs.
//
// Whether anything changed is not asked of the folder every frame (listing and comparing it was
// a few per cent of the page's frame): the file system's calls that change files are wrapped to
// raise a flag, and a frame writes out only when it is raised.
#include "platform/web/IdbfsProfile.h"

#include <emscripten.h>

namespace {

// clang-format off
EM_JS(void, unbroken_profile_mount, (const char* folder, int retries), {
    var path = UTF8ToString(folder);
    var state = Module.unbrokenProfile = {loaded: false, storage: "kept", saves: 0, failed: 0,
                                          pending: 0, tries: 0, stored: {}, db: null, mount: null,
                                          retry: null, taken: 0, changed: false};
    // A call given a node or a relative path counts as a change in the folder: a spare write-out
    // finds nothing to store, a missed one would lose a save.
    var touches = function(p) {
        return typeof p !== "string" || p.charAt(0) !== "/" || p === path ||
               p.indexOf(path + "/") === 0;
    };
    var watch = function(name, paths) {
        var original = FS[name];
        FS[name] = function() {
            if (paths.apply(null, arguments).some(touches)) state.changed = true;
            return original.apply(this, arguments);
        };
    };
    watch("write", function(stream) { return [stream.path]; });
    watch("rename", function(from, to) { return [from, to]; });
    ["mknod", "unlink", "rmdir", "truncate", "utime", "symlink", "chmod"].forEach(function(name) {
        watch(name, function(p) { return [p]; });
    });
    try { FS.mkdir(path); } catch (e) {}
    var inMemory = function(why, error) {
        state.storage = why;
        state.loaded = true;
        console.warn("The profile is kept in memory only (IndexedDB " + why +
                     (error ? ": " + error : "") + ")");
    };
    var factory = null;
    try {
        factory = typeof indexedDB !== "undefined" ? indexedDB : null;
    } catch (e) {
        return inMemory("refused", e);
    }
    if (!factory) return inMemory("missing");
    // Opened here rather than by IDBFS, whose own opening aborts the program when the browser
    // has no IndexedDB and cannot report every refusal.
    var request;
    try {
        request = factory.open(path, IDBFS.DB_VERSION);
    } catch (e) {
        return inMemory("refused", e);
    }
    request.onupgradeneeded = function(e) {
        var db = e.target.result;
        var store = db.objectStoreNames.contains(IDBFS.DB_STORE_NAME)
                        ? e.target.transaction.objectStore(IDBFS.DB_STORE_NAME)
                        : db.createObjectStore(IDBFS.DB_STORE_NAME);
        if (!store.indexNames.contains("timestamp"))
            store.createIndex("timestamp", "timestamp", {unique: false});
    };
    request.onerror = function(e) {
        e.preventDefault();
        inMemory("refused", request.error);
    };
    request.onsuccess = function() {
        var db = request.result;
        IDBFS.dbs[path] = db;
        try {
            FS.mount(IDBFS, {}, path);
        } catch (e) {
            return inMemory("refused", e);
        }
        state.mount = FS.lookupPath(path).node.mount;
        FS.syncfs(true, function(err) {
            if (err) {
                // Nothing may be written over a profile that could not be read.
                console.error("Cannot read the saved profile: " + err);
                return inMemory("refused", err);
            }
            // Read back, the files carry the stored times: the folder is what is stored.
            IDBFS.getLocalSet(state.mount, function(e, local) {
                if (e) return inMemory("refused", e);
                for (var p in local.entries) state.stored[p] = local.entries[p].timestamp.getTime();
                state.db = db;
                state.loaded = true;
            });
        });
    };
    var flush = function() { if (Module.unbrokenProfileWrite) Module.unbrokenProfileWrite(); };
    document.addEventListener("visibilitychange", function() {
        if (document.visibilityState === "hidden") flush();
    });
    window.addEventListener("pagehide", flush);

    Module.unbrokenProfileWrite = function() {
        if (!state.loaded || !state.db) return;
        state.changed = false;
        if (state.retry) { clearTimeout(state.retry); state.retry = null; }
        var local = null, error = null;
        IDBFS.getLocalSet(state.mount, function(e, set) { error = e; local = set; });
        var puts = [], removes = [];
        if (local) {
            for (var p in local.entries)
                if (state.stored[p] !== local.entries[p].timestamp.getTime()) puts.push(p);
            for (var p in state.stored)
                if (!local.entries[p]) removes.push(p);
            if (!puts.length && !removes.length) return;
        }
        var failed = function(why) {
            // What this write claimed is stored is not: the next write sends it again.
            puts.forEach(function(p) { delete state.stored[p]; });
            removes.forEach(function(p) { state.stored[p] = -1; });
            state.tries++;
            if (state.tries <= retries) {
                console.warn("Saving the profile failed (" + why + "); trying again");
                state.retry = setTimeout(Module.unbrokenProfileWrite, 200 * state.tries);
            } else {
                console.error("Cannot save the profile: " + why);
                state.tries = 0;
                state.failed++;
            }
        };
        if (!local) return failed(error);
        var transaction;
        try {
            transaction = state.db.transaction([IDBFS.DB_STORE_NAME], "readwrite");
            var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
            // Folders before the files in them, files before the folders they leave.
            puts.sort().forEach(function(p) {
                IDBFS.loadLocalEntry(p, function(e, entry) {
                    if (e) throw e;
                    store.put(entry, p);
                    state.stored[p] = entry.timestamp.getTime();
                });
            });
            removes.sort().reverse().forEach(function(p) {
                store.delete(p);
                delete state.stored[p];
            });
            if (transaction.commit) transaction.commit();
        } catch (e) {
            try { if (transaction) transaction.abort(); } catch (ignored) {}
            return failed(e);
        }
        // A failed put aborts the whole transaction, so it is stored whole or not at all.
        state.pending++;
        transaction.oncomplete = function() {
            state.pending--;
            state.saves++;
            state.tries = 0;
        };
        transaction.onabort = function() {
            state.pending--;
            failed(transaction.error || "aborted");
        };
    };
});

EM_JS(int, unbroken_profile_loaded, (), {
    return Module.unbrokenProfile && Module.unbrokenProfile.loaded ? 1 : 0;
});

// 0: kept, 1: refused, 2: missing.
EM_JS(int, unbroken_profile_storage, (), {
    var storage = Module.unbrokenProfile ? Module.unbrokenProfile.storage : "kept";
    return storage === "refused" ? 1 : storage === "missing" ? 2 : 0;
});

// Nothing to do where the profile lives in memory only (no writer was set up), or where no file
// of the folder changed since the last write-out.
EM_JS(void, unbroken_profile_write_if_changed, (), {
    var state = Module.unbrokenProfile;
    if (state && state.changed && Module.unbrokenProfileWrite) Module.unbrokenProfileWrite();
});

EM_JS(int, unbroken_profile_take_failed, (), {
    var state = Module.unbrokenProfile;
    if (!state || state.taken >= state.failed) return 0;
    state.taken++;
    return 1;
});
// clang-format on

}  // namespace

namespace unbroken {

void IdbfsProfile::Mount() {
    unbroken_profile_mount(_folder.c_str(), Retries);
}

bool IdbfsProfile::Loaded() const {
    return unbroken_profile_loaded() != 0;
}

IdbfsProfile::Storage IdbfsProfile::storage() const {
    switch (unbroken_profile_storage()) {
        case 1:
            return Storage::Refused;
        case 2:
            return Storage::Missing;
        default:
            return Storage::Kept;
    }
}

void IdbfsProfile::SyncIfChanged() {
    unbroken_profile_write_if_changed();
}

bool IdbfsProfile::TakeFailedWrite() {
    return unbroken_profile_take_failed() != 0;
}

}  // namespace unbroken

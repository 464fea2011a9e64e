// The system libraries SDL opens and closes at run time leave allocations whose code is unloaded
// by exit, so the leak checker cannot tell them from ours. This binary keeps every other
// sanitizer check; the rest of the suite keeps the leak check too.
extern "C" int __lsan_is_turned_off() {
    return 1;
}

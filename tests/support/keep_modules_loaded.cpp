// Sanitizer builds only: libraries that the GL driver and SDL load at run time are never unloaded,
// so LeakSanitizer can still name them at exit and scripts/lsan.supp can tell their allocations
// (kept for the life of the process) from ours.
extern "C" int dlclose(void*) { return 0; }

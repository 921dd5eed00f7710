// Sanitizer builds only. A library the program loaded is never unloaded again, so a leak report
// from inside a GL driver (which Mesa loads and lets go while the window closes) still names the
// driver, and scripts/sanitize.supp can let exactly those reports through by name. Defined in the
// program, this dlclose is the one every library's call reaches.
extern "C" int dlclose(void*) { return 0; }

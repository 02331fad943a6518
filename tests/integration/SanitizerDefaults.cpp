// The leak checker's hook on __tls_get_addr records bogus dynamic-TLS ranges for some of the
// libraries SDL loads at run time (g++ 12's sanitizer runtime on this glibc), and its exit-time
// scan then crashes on them, failing a test that passed. Without the hook those ranges are
// simply not scanned; every other leak check stays on. Environment ASAN_OPTIONS still win.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }

// Built into every program and test when the tree is built with the
// sanitizers: the settings hold for programs that tests start with an
// environment of their own, too. Leaks of the toolkit's caches at exit
// (fontconfig, Qt's statics) are not ours to mend.
extern "C" const char* __asan_default_options() { return "detect_leaks=0:abort_on_error=1"; }
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }

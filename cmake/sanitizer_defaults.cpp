// Compiled into every executable of the sanitizer build, test programs included, so a binary
// run directly (by CI, a script or a test) has these defaults without any environment. A
// sanitizer report exits with a code of its own: with the default of 1 a crash would read as
// a clean refusal, such as --validate-content finding errors. ASAN_OPTIONS and UBSAN_OPTIONS
// still override them.
#define INK_STRINGIFY_(x) #x
#define INK_STRINGIFY(x) INK_STRINGIFY_(x)

#if defined(__SANITIZE_ADDRESS__)
// LeakSanitizer's report at exit uses the same code.
extern "C" const char* __asan_default_options() {
    return "exitcode=" INK_STRINGIFY(INK_SANITIZER_EXIT_CODE);
}
#endif

extern "C" const char* __ubsan_default_options() {
    return "exitcode=" INK_STRINGIFY(INK_SANITIZER_EXIT_CODE) ":print_stacktrace=1";
}

// Options of the sanitizers in the test build, compiled into every test program so that a test run
// by hand reports the same way as one run by ./test.sh: any report ends the test with a failure,
// and only the leaks that Qt and the OpenGL drivers leave behind at exit are not reported.

extern "C" {

// Libraries stay loaded until the program ends. The OpenGL driver is unloaded when the last context
// goes; what it leaves behind would then be reported without a module name, and could not be told
// from a leak of our own or matched by the suppressions file. (The test programs export this symbol,
// so the libraries use it instead of the C library's.)
int dlclose(void*) {
    return 0;
}

// The leak check does not follow the thread-local blocks of dynamically loaded libraries through
// its interception of __tls_get_addr: on a busy machine its scan at exit has crashed on a bogus
// range taken from that record (in ScanRangeForPointers), failing a test whose every check passed.
// The blocks are heap blocks reached from the thread's own block, which the check scans anyway.
// Freed memory is kept for reuse instead of being handed back to the system every few seconds: each
// hand-back unmapped pages that the next drawing faulted in again, and flushed the address caches
// of every core the program's (and the OpenGL driver's) threads ran on: a third of a window test's
// processor time went there. What the checks see does not change.
const char* __asan_default_options() {
    return "detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=1:"
           "check_initialization_order=1:intercept_tls_get_addr=0:allocator_release_to_os_interval_ms=-1";
}

const char* __ubsan_default_options() {
    return "print_stacktrace=1:halt_on_error=1";
}

const char* __lsan_default_options() {
    return "suppressions=" ORVANTA_LSAN_SUPPRESSIONS ":print_suppressions=0";
}
}

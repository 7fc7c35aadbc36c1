// Options of the sanitizers in the test build, compiled into every test program so that a test run
// by hand reports the same way as one run by ./test.sh: any report ends the test with a failure,
// and only the leaks that Qt and the OpenGL drivers leave behind at exit are not reported.

extern "C" {

const char* __asan_default_options() {
    return "detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1:"
           "check_initialization_order=1";
}

const char* __ubsan_default_options() {
    return "print_stacktrace=1:halt_on_error=1";
}

const char* __lsan_default_options() {
    return "suppressions=" ORVANTA_LSAN_SUPPRESSIONS ":print_suppressions=0";
}
}

// Sanitizer builds: the runtime's defaults for every test program, under whatever ASAN_OPTIONS adds.
#if defined(QUENBOR_SANITIZE)
// The runtime's __tls_get_addr interceptor takes a dynamic TLS block whose address falls on a certain
// offset in its page for the header of a glibc older than 2.25, and reads a bogus range from before it;
// whether a block lands there depends on the program's layout, and the leak checker's scan then dies
// at exit. Static and initial-exec TLS are scanned without the interceptor.
extern "C" const char* __asan_default_options() {
  return "intercept_tls_get_addr=0";
}
#endif

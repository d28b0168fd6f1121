// Sanitizer builds: libraries loaded at run time stay loaded, so that a leak report names them.
#include <dlfcn.h>

#if defined(QUENBOR_SANITIZE)
// The GL driver and SDL's back ends are loaded and unloaded at run time; once unloaded, the leak
// checker can no longer tell whose allocations it found, and so cannot let through the driver's
// own leaks alone. Test programs end soon after, so keeping every library loaded costs nothing.
extern "C" int dlclose(void*) { return 0; }
#endif

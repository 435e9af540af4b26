#include "window/memory_release.h"

// Any C library header defines __GLIBC__ on glibc; it must come first.
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace zorvek::window {

void release_freed_memory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace zorvek::window

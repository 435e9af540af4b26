// Giving memory that the window freed back to the system.
#pragma once

namespace zorvek::window {

// After a lookup the freed pages of its page, tree and table would stay in
// the process: glibc keeps freed heap memory for later allocations. On glibc
// this hands every freed page back (malloc_trim); elsewhere it does nothing.
void release_freed_memory();

}  // namespace zorvek::window

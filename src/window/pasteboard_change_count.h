// The change count of the macOS general pasteboard: the clipboard watch reads
// the pasteboard only after it has changed (reading it may alert the user).
#pragma once

namespace zorvek::window {

#ifdef __APPLE__
// NSPasteboard.generalPasteboard.changeCount: it grows whenever any
// application writes the pasteboard, and reading it reads no content.
long general_pasteboard_change_count();
#endif

}  // namespace zorvek::window

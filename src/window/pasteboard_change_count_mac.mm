// The general pasteboard's change count, from AppKit (built on macOS only).
#include "window/pasteboard_change_count.h"

#import <AppKit/AppKit.h>

namespace zorvek::window {

long general_pasteboard_change_count() {
  @autoreleasepool {
    return static_cast<long>(NSPasteboard.generalPasteboard.changeCount);
  }
}

}  // namespace zorvek::window

// The program's start-up: the check that lookups can work, the main window
// and the event loop.
#pragma once

#include <functional>
#include <string>

#include "net/http_client.h"

namespace zorvek::lookup {
struct StartupCheckResult;
}

namespace zorvek::window {

class MainWindow;

inline constexpr char kStartupErrorTitle[] = "起動エラー";

// The parts of the window that the memory measurements can leave out, to
// tell what each adds; the program has them all.
struct StartupParts {
  bool suggestions = true;  // the spelling dictionary of もしかして
  bool speech = true;       // the speech engine behind the speaker button
};

// Needs the QApplication. Registers the font substitutes, runs the start-up
// check and, when it passes, shows the main window with its lookups on
// `base_url` (the program passes BASE_URL, and the system's HTTP settings)
// and runs the event loop until the window is closed. Returns the exit status: success once the
// window is closed, failure after a failed check. `on_window_shown`, when given, is called with the
// window right after it is shown (the start-up and memory measurements use it).
int run_zorvek(const std::string& base_url, const net::HttpClientOptions& http_options = {},
               const std::function<void(MainWindow&)>& on_window_shown = {},
               StartupParts parts = {});

// The start-up error: a modal box over a main window that stays hidden, then
// the same failure on standard error.
void report_startup_failure(const lookup::StartupCheckResult& check);

}  // namespace zorvek::window

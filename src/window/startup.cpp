#include "window/startup.h"

#include <QApplication>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "lookup/lookup_service.h"
#include "lookup/startup_check.h"
#include "spelling/suggestions.h"
#include "window/fonts.h"
#include "window/lookup_runner.h"
#include "window/main_window.h"
#include "window/message_box.h"
#include "window/program_end.h"
#include "window/qt_text.h"
#include "window/speech_engine.h"

namespace zorvek::window {

namespace {

// The command line that installs what the check found missing: the only
// platform-dependent text of the window.
#ifdef __APPLE__
// On macOS the components come from Homebrew; the check names Debian
// packages, so the box always names the formulae of everything zorvek runs on
// (nuspell brings the ICU that zorvek is linked with; libcurl and its trust
// store are the system's).
constexpr char kHomebrewInstallCommand[] = "brew install qtbase qtspeech nuspell";

std::string install_command(const lookup::StartupCheckResult& /*check*/) {
  return kHomebrewInstallCommand;
}
#else
// What to run when the check names no package: the libraries zorvek uses at
// run time, reinstalled.
constexpr char kReinstallRuntimeCommand[] =
    "sudo apt-get install --reinstall libcurl4 ca-certificates libicu72 libqt6widgets6";

std::string install_command(const lookup::StartupCheckResult& check) {
  return check.install_command.empty() ? std::string(kReinstallRuntimeCommand)
                                       : check.install_command;
}
#endif

QString startup_error_text(const lookup::StartupCheckResult& check) {
  const std::string command = install_command(check);
  return QStringLiteral("必要なモジュールが見つかりません: ") + to_qstring(check.description) +
         QStringLiteral("\n\n次を実行してください:\n") + to_qstring(command);
}

}  // namespace

void report_startup_failure(const lookup::StartupCheckResult& check) {
  QWidget hidden_root;
  hidden_root.setWindowTitle(to_qstring(kWindowTitle));
  show_message_box(&hidden_root, QMessageBox::Critical, to_qstring(kStartupErrorTitle),
                   startup_error_text(check));
  std::cerr << "zorvek: start-up failed: " << check.description << '\n';
}

int run_zorvek(const std::string& base_url, const net::HttpClientOptions& http_options,
               const std::function<void(MainWindow&)>& on_window_shown, StartupParts parts) {
  register_font_substitutes();
  const lookup::StartupCheckResult check = lookup::check_startup();
  if (!check.ok) {
    report_startup_failure(check);
    return EXIT_FAILURE;
  }
  // The Czech dictionary behind "もしかして" is read on a thread of its own
  // after the window's first paint; without one the suggestions are off.
  lookup::LookupService lookup{base_url, http_options,
                               parts.suggestions ? spelling::system_suggester() : nullptr};
  MainWindow window(lookup);
  window.show();
  // The speech engine starts on a thread of its own and looks for a Czech
  // voice there; the speaker button waits for it.
  if (parts.speech) window.set_speech_engine(make_system_speech_engine());
  if (on_window_shown) on_window_shown(window);
  const int status = QApplication::exec() == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
  // A window closed while a lookup, the dictionary's read or a call into
  // the speech engine is still at work ends the process at once.
  return end_program(status, window.close_down());
}

}  // namespace zorvek::window

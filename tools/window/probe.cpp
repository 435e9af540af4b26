// zorvek's own start-up (font substitutes, start-up check, main window,
// event loop), linked exactly as zorvek is, with a measurement on top:
//   zorvek-probe first-paint
//       prints "painted" at the first painted frame and ends;
//   zorvek-probe memory BASE_URL WORD [CA_FILE]
//       looks WORD up on BASE_URL (a loopback fixture server, over HTTPS
//       trusted through CA_FILE when given), lets the table paint, prints
//       "rss_kb=N hwm_kb=M pss_kb=P" (resident size, its peak, and the
//       proportional share of it) and ends; with ZORVEK_PROBE_SMAPS=FILE
//       set it also copies /proc/self/smaps to FILE at that moment. The
//       report waits until the spelling dictionary has been read and the
//       speech engine's voice search has ended. ZORVEK_PROBE_LEAVE_OUT may
//       name "dictionary" and "speech" (comma-separated) to start the
//       window without them, to tell what each adds.
// Launched by bench/window_startup_bench.cpp.
#include <QApplication>
#include <QLineEdit>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "first_paint.h"
#include "lookup/lookup_service.h"
#include "memory_report.h"
#include "window/lookup_runner.h"
#include "window/main_window.h"
#include "window/speaker.h"
#include "window/startup.h"

namespace {

// With ZORVEK_PROBE_SMAPS=FILE set, /proc/self/smaps is copied to FILE: what
// each library, font and heap mapping holds resident.
void copy_smaps_when_asked() {
  const char* target = std::getenv("ZORVEK_PROBE_SMAPS");
  if (target == nullptr) return;
  std::ifstream in("/proc/self/smaps", std::ios::binary);
  std::ofstream out(target, std::ios::binary);
  out << in.rdbuf();
}

// The parts of the window that ZORVEK_PROBE_LEAVE_OUT leaves out.
zorvek::window::StartupParts parts_asked_for() {
  const char* leave_out = std::getenv("ZORVEK_PROBE_LEAVE_OUT");
  const std::string names = leave_out != nullptr ? leave_out : "";
  return {.suggestions = names.find("dictionary") == std::string::npos,
          .speech = names.find("speech") == std::string::npos};
}

// Whether the window's work in the background has ended: the dictionary's
// read and the speech engine's voice search.
bool background_work_ended(const zorvek::window::MainWindow& window) {
  const auto* speaker = window.findChild<zorvek::window::Speaker*>();
  return !window.dictionary_reading() && (speaker == nullptr || !speaker->searching());
}

// Reports once the background work has ended, looking every 50 ms.
void report_when_settled(zorvek::window::MainWindow& window) {
  if (!background_work_ended(window)) {
    QTimer::singleShot(50, &window, [&window] { report_when_settled(window); });
    return;
  }
  zorvek::tools::print_memory_report();
  copy_smaps_when_asked();
  QCoreApplication::exit(0);
}

void report_memory_after_lookup(zorvek::window::MainWindow& window, const QString& word) {
  window.findChild<QLineEdit*>(QStringLiteral("entry"))->setText(word);
  QObject::connect(&window.lookup_runner(), &zorvek::window::LookupRunner::ended, &window,
                   [&window] {
                     // Time for the table to be laid out and painted.
                     QTimer::singleShot(300, &window, [&window] { report_when_settled(window); });
                   });
  QTimer::singleShot(0, &window, [&window] { window.get_declension(); });
}

}  // namespace

int main(int argc, char** argv) {
  const bool first_paint = argc == 2 && std::strcmp(argv[1], "first-paint") == 0;
  const bool memory = (argc == 4 || argc == 5) && std::strcmp(argv[1], "memory") == 0;
  if (!first_paint && !memory) {
    std::fputs("usage: zorvek-probe first-paint | zorvek-probe memory BASE_URL WORD [CA_FILE]\n",
               stderr);
    return 2;
  }
  int qt_argc = 1;
  QApplication app(qt_argc, argv);
  // A probe that cannot finish (no server, a message box waiting for a
  // click) must not keep its launcher waiting.
  QTimer::singleShot(20000, [] {
    std::fputs("zorvek-probe: gave up\n", stderr);
    std::_Exit(1);
  });
  if (first_paint) {
    return zorvek::window::run_zorvek(
        std::string(zorvek::lookup::BASE_URL), {},
        [](zorvek::window::MainWindow& window) { new zorvek::tools::FirstPaintReporter(&window); });
  }
  const QString word = QString::fromLocal8Bit(argv[3]);
  zorvek::net::HttpClientOptions options;
  if (argc == 5) options.ca_file = argv[4];
  return zorvek::window::run_zorvek(
      argv[2], options,
      [&word](zorvek::window::MainWindow& window) { report_memory_after_lookup(window, word); },
      parts_asked_for());
}

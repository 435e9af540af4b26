// The window under hostile and large pages, in process, offscreen:
// - HighlightCell/KB: render_table of one row whose cells hold KB kilobytes
//   of the looked-up word, repeated; the counter us_per_KB stays flat when
//   the cell set-up and the highlight are linear in the text.
// - UiStallDuringLookup: the longest gap between two ticks of a 10 ms timer
//   on the UI thread while a 200 KB page is fetched and parsed on the worker
//   (in_flight_max_gap_ms, target at most 50) and while its table is then
//   presented (presenting_ms).
// - HostilePage/kind: resident size with such a page on show (rss_MB) and
//   the process's peak (peak_rss_MB; run one case per process for a clean
//   peak): 0 a table holding 1 MB of the word, 1 10,000 entry links, 2 200,000 entry
//   links, 3 a 1 MB hyphenation line. Target: under 150 MB.
// - FirstSuggestionLookup/typing_ms: in a fresh window with the system's
//   Czech dictionary, the first lookup of "zena" (no table: もしかして)
//   started typing_ms after the window is shown, as a learner types, against
//   a table lookup in another fresh window; the window reads the dictionary
//   on its worker after the first paint, so the ratio (target at most 1.5)
//   shows whether the first suggestions still wait for it. preloaded is the
//   share of runs whose dictionary was read before Return; dictionary_rss_MB
//   is what reading the dictionary adds to the resident size.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include "lookup/lookup_service.h"
#include "spelling/spelling_dictionary_path.h"
#include "spelling/suggestions.h"
#include "support/loopback_server.h"
#include "window/fonts.h"
#include "window/main_window.h"
#include "window/table_grid.h"
#include "window_pages.h"

namespace {

using zorvek::window::testing::choices_page;
using zorvek::window::testing::page_of;
using zorvek::window::testing::repeated;
using zorvek::window::testing::table_page;

long proc_status_kb(const std::string& key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(key + ":", 0) == 0) return std::stol(line.substr(key.size() + 1));
  }
  return -1;
}

void BM_HighlightCell(benchmark::State& state) {
  const std::size_t kilobytes = static_cast<std::size_t>(state.range(0));
  // "ženy " is 6 bytes of UTF-8.
  const std::string cell = repeated("ženy", kilobytes * 1024 / 6);
  const zorvek::lookup::TableRows rows = {{"1. pád", cell, cell}};
  QWidget frame;
  zorvek::window::TableGrid grid(&frame);
  frame.show();
  for (auto _ : state) {
    grid.render_table(rows, "ženy");
    QCoreApplication::processEvents();
  }
  // Two cells of `kilobytes` each per run: microseconds per kilobyte of text.
  state.counters["us_per_KB"] = benchmark::Counter(
      static_cast<double>(kilobytes * 2) / 1e6,
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// A page of about `bytes` bytes: a table among many paragraphs and links.
std::string large_page(std::size_t bytes) {
  std::string filler;
  while (filler.size() < bytes) {
    filler += "<p>Slovo <a href=\"?slovo=pes\">pes</a> se skloňuje podle vzoru "
              "<i>pán</i>; tvary <b>psa</b>, <b>psovi</b>, <b>psem</b>.</p>\n";
  }
  const std::string table = table_page(10, "ženy a muži");
  const std::size_t body = table.find("<div class=\"screen\">") + 20;
  return table.substr(0, body) + filler + table.substr(body);
}

class Site {
 public:
  explicit Site(std::string html) : html_(std::move(html)) {
    server_.routes().Get("/", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content(html_, "text/html; charset=utf-8");
    });
    server_.start();
  }
  std::string base_url() const { return server_.base_url(); }

 private:
  std::string html_;
  zorvek::test_support::LoopbackServer server_;
};

// Looks `word` up in `window` and waits for the outcome to be presented; a
// message box is answered and its text written to the standard error stream.
void look_up(zorvek::window::MainWindow& window, const QString& word) {
  QTimer boxes;
  QObject::connect(&boxes, &QTimer::timeout, [] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(widget);
      if (box == nullptr || !box->isVisible()) continue;
      std::fprintf(stderr, "box: %s\n", box->text().left(200).toUtf8().constData());
      box->accept();
    }
  });
  boxes.start(20);
  window.entry()->setText(word);
  window.get_declension();
  QElapsedTimer waited;
  waited.start();
  while (window.lookup_running() && waited.elapsed() < 60000)
    QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

void BM_UiStallDuringLookup(benchmark::State& state) {
  const Site site(large_page(200 * 1024));
  zorvek::lookup::LookupService lookup(site.base_url());
  zorvek::window::MainWindow window(lookup);
  window.show();
  double in_flight_max = 0;
  double presenting_max = 0;
  for (auto _ : state) {
    QElapsedTimer clock;
    qint64 last_tick = 0;
    qint64 presenting_from = -1;
    qint64 in_flight_gap = 0;
    QTimer ticks;
    ticks.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
      const qint64 now = clock.nsecsElapsed();
      if (presenting_from < 0) in_flight_gap = std::max(in_flight_gap, now - last_tick);
      last_tick = now;
    });
    const auto started = QObject::connect(window.grid(), &zorvek::window::TableGrid::table_started,
                                          [&] { presenting_from = clock.nsecsElapsed(); });
    clock.start();
    ticks.start(10);
    look_up(window, QStringLiteral("ženy"));
    const qint64 ended = clock.nsecsElapsed();
    QObject::disconnect(started);
    state.SetIterationTime(static_cast<double>(ended) / 1e9);
    // A gap still open when the table began counts up to that moment.
    if (presenting_from >= 0) in_flight_gap = std::max(in_flight_gap, presenting_from - last_tick);
    in_flight_max = std::max(in_flight_max, static_cast<double>(in_flight_gap) / 1e6);
    if (presenting_from >= 0)
      presenting_max = std::max(presenting_max, static_cast<double>(ended - presenting_from) / 1e6);
  }
  state.counters["in_flight_max_gap_ms"] = in_flight_max;
  state.counters["presenting_ms"] = presenting_max;
}

std::string hostile_page(int kind) {
  switch (kind) {
    case 0:
      // Two cells of 512 KB.
      return table_page(1, repeated("ženy", 512 * 1024 / 6));
    case 1:
      return choices_page(10'000);
    case 2:
      return choices_page(200'000);
    default:
      return table_page(3, "ženy", repeated("že-ny", 1024 * 1024 / 6));
  }
}

void BM_HostilePage(benchmark::State& state) {
  const Site site(hostile_page(static_cast<int>(state.range(0))));
  zorvek::lookup::LookupService lookup(site.base_url());
  zorvek::window::MainWindow window(lookup);
  window.show();
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    look_up(window, QStringLiteral("ženy"));
    // Let it paint.
    QApplication::processEvents();
    window.grab();
    state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
  }
  state.counters["rss_MB"] = static_cast<double>(proc_status_kb("VmRSS")) / 1024;
  state.counters["peak_rss_MB"] = static_cast<double>(proc_status_kb("VmHWM")) / 1024;
}

// Milliseconds from pressing Return in a fresh window, shown `typing_ms`
// before, until the outcome is on show: the table drawn, or the not-found box
// open (the suggestions stand behind it). `before_return` runs just before.
double first_lookup_ms(zorvek::lookup::LookupService& lookup, const QString& word, int typing_ms,
                       const std::function<void()>& before_return = [] {}) {
  zorvek::window::MainWindow window(lookup);
  window.show();
  QElapsedTimer typing;
  typing.start();
  while (typing.elapsed() < typing_ms)
    QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
  QElapsedTimer clock;
  qint64 box_seen = -1;
  QTimer boxes;
  QObject::connect(&boxes, &QTimer::timeout, [&] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(widget);
      if (box == nullptr || !box->isVisible()) continue;
      if (box_seen < 0) box_seen = clock.nsecsElapsed();
      box->accept();
    }
  });
  boxes.start(1);
  window.entry()->setText(word);
  before_return();
  clock.start();
  window.get_declension();
  while (window.lookup_running() && clock.elapsed() < 60000)
    QApplication::processEvents(QEventLoop::WaitForMoreEvents, 1);
  const qint64 ended = box_seen >= 0 ? box_seen : clock.nsecsElapsed();
  return static_cast<double>(ended) / 1e6;
}

void BM_FirstSuggestionLookup(benchmark::State& state) {
  const auto dictionary = zorvek::lookup::find_czech_dictionary();
  if (!dictionary) {
    state.SkipWithError("no Czech dictionary installed (hunspell-cs)");
    return;
  }
  const Site not_found(page_of("<p>Hledaný výraz nebyl nalezen.</p>"));
  const Site table(table_page(7, "ženy"));
  const auto typing_ms = static_cast<int>(state.range(0));
  double no_table_ms = 0;
  double table_ms = 0;
  double added_rss_mb = 0;
  int preloaded = 0;
  for (auto _ : state) {
    // A new suggester each time: its dictionary is read afresh.
    const auto suggester = std::make_shared<const zorvek::lookup::DiacriticSuggester>(*dictionary);
    zorvek::lookup::LookupService with_dictionary(not_found.base_url(), {}, suggester);
    const long rss_before = proc_status_kb("VmRSS");
    const double first = first_lookup_ms(with_dictionary, QStringLiteral("zena"), typing_ms,
                                         [&] { preloaded += suggester->loaded(); });
    added_rss_mb = static_cast<double>(proc_status_kb("VmRSS") - rss_before) / 1024;
    zorvek::lookup::LookupService plain(table.base_url());
    const double shown = first_lookup_ms(plain, QStringLiteral("ženy"), typing_ms);
    state.SetIterationTime(first / 1000);
    no_table_ms += first;
    table_ms += shown;
  }
  const auto runs = static_cast<double>(state.iterations());
  state.counters["first_no_table_ms"] = no_table_ms / runs;
  state.counters["table_ms"] = table_ms / runs;
  state.counters["ratio"] = no_table_ms / std::max(table_ms, 0.001);
  state.counters["preloaded"] = preloaded / runs;
  state.counters["dictionary_rss_MB"] = added_rss_mb;
}

}  // namespace

BENCHMARK(BM_FirstSuggestionLookup)
    ->ArgName("typing_ms")
    ->Arg(1000)
    ->Arg(3000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_HighlightCell)
    ->ArgName("KB")
    ->RangeMultiplier(2)
    ->Range(8, 1024)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UiStallDuringLookup)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_HostilePage)
    ->ArgName("kind")
    ->DenseRange(0, 3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  setenv("no_proxy", "*", 1);
  int qt_argc = 1;
  QApplication app(qt_argc, argv);
  zorvek::window::register_font_substitutes();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

// The window under real and hostile pages, in process, offscreen, against a
// loopback server:
// - HighlightCell/KB: render_table of one row whose cells hold KB kilobytes
//   of the looked-up word, repeated (core and window together, on the UI
//   thread); ShownTable/KB: the core's part alone (glossing and finding the
//   word, which a lookup does on its worker). us_per_KB stays flat, or
//   falls, when both are linear; above the cell bound the window's part no
//   longer grows.
// - FirstSuggestionLookup/typing_ms: in a fresh window with the system's
//   Czech dictionary, the first lookup of "zena" (no table: もしかして)
//   started typing_ms after the window is shown, as a learner types, against
//   a table lookup in another fresh window (target: ratio at most 1.5 at
//   1 s); the window reads the dictionary on a thread of its own from its
//   first paint on, so the ratio shows how much of that read the learner's
//   first もしかして still waits for; dictionary_rss_MB is what the window
//   with the dictionary adds to the resident size.
// - Page/case: one lookup of each page, presented: resident size before
//   (rss_before_MB), after (rss_MB, once freed memory went back) and at its
//   peak (peak_rss_MB; run one case per process for a clean peak), the
//   longest gap between two ticks of a 10 ms timer on the UI thread from
//   the request until after the memory release (max_stall_ms), and the time
//   from the first cell to the end of the presentation (presenting_ms,
//   tables only; presenting_cpu_ms: the UI thread's CPU time in it, which
//   other processes on a busy machine do not inflate). Cases: 0 the verb
//   table of psát (10 lookups), 1 10,000 entry links, 2 200,000 entry
//   links, 3 27 cells of 500 KB, 4 100 lookups of a page of 10 shown rows
//   and 100 hidden rows of 150 KB, then back and forward through them
//   (back_forward_ms: the slowest step, wall and CPU), 5 a wrong self-test
//   answer on a table whose first form cell holds 7.8 MB (answer_ms,
//   answer_cpu_ms: from Return to the answer on show), 6 20 lookups of a page with a 16 MB gender
//   line, 7 20 lookups of a page with a 15 MB base form, 8 760,000 entry
//   links (16.7 MB) and then two lookups of the verb table of psát
//   (rss_hostile_MB: after the entry links; rss_MB: after the two).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "lookup/lookup_service.h"
#include "lookup/shown_table.h"
#include "spelling/spelling_dictionary_path.h"
#include "spelling/suggestions.h"
#include "support/loopback_server.h"
#include "window/drill_cell.h"
#include "window/fonts.h"
#include "window/history_navigation.h"
#include "window/lookup_runner.h"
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
  const zorvek::analysis::TableRows rows = {{"1. pád", cell, cell}};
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

void BM_ShownTable(benchmark::State& state) {
  const std::size_t kilobytes = static_cast<std::size_t>(state.range(0));
  const std::string cell = repeated("ženy", kilobytes * 1024 / 6);
  const zorvek::analysis::TableRows rows = {{"1. pád", cell, cell}};
  for (auto _ : state)
    benchmark::DoNotOptimize(zorvek::lookup::shown_table(rows, "ženy"));
  state.counters["us_per_KB"] = benchmark::Counter(
      static_cast<double>(kilobytes * 2) / 1e6,
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Serves `html` for every word, or `verb_html`, when given, for "píše".
class Site {
 public:
  explicit Site(std::string html, std::string verb_html = {})
      : html_(std::move(html)), verb_html_(std::move(verb_html)) {
    server_.routes().Get("/", [this](const httplib::Request& req, httplib::Response& res) {
      const bool verb = !verb_html_.empty() && req.get_param_value("slovo") == "píše";
      res.set_content(verb ? verb_html_ : html_, "text/html; charset=utf-8");
    });
    server_.start();
  }
  std::string base_url() const { return server_.base_url(); }

 private:
  std::string html_;
  std::string verb_html_;
  zorvek::test_support::LoopbackServer server_;
};

// Answers every message box, writing its text to the standard error stream.
class BoxAnswerer {
 public:
  BoxAnswerer() {
    QObject::connect(&timer_, &QTimer::timeout, [] {
      for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        if (box == nullptr || !box->isVisible()) continue;
        std::fprintf(stderr, "box: %s\n", box->text().left(200).toUtf8().constData());
        box->accept();
      }
    });
    timer_.start(20);
  }

 private:
  QTimer timer_;
};

// The longest gap between two ticks of a 10 ms timer on the UI thread while
// it lives.
class StallWatch {
 public:
  StallWatch() {
    ticks_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticks_, &QTimer::timeout, [this] {
      const qint64 now = clock_.nsecsElapsed();
      longest_ = std::max(longest_, now - last_);
      last_ = now;
    });
    clock_.start();
    ticks_.start(10);
  }
  double longest_ms() const {
    return static_cast<double>(std::max(longest_, clock_.nsecsElapsed() - last_)) / 1e6;
  }

 private:
  QElapsedTimer clock_;
  QTimer ticks_;
  qint64 last_ = 0;
  qint64 longest_ = 0;
};

// Runs the event loop by hand until `done` or for `ms` milliseconds. Objects
// whose deletion was put off (deleteLater, as the finished lookup's watcher)
// are deleted too, as a running event loop would. Between events the thread
// sleeps, as the window's event loop does: processEvents with a time limit
// never waits, and a UI thread that spins would take the worker's core on
// a 2-core machine and lengthen the stalls it measures.
void process_events_until(int ms, const std::function<bool()>& done) {
  // Wakes the loop at least every 5 ms.
  QTimer wake;
  wake.start(5);
  QElapsedTimer waited;
  waited.start();
  while (!done() && waited.elapsed() < ms) {
    QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

void process_events_for(int ms) {
  process_events_until(ms, [] { return false; });
}

// CPU time of the calling thread: on a busy machine the wall time of the
// presentation also counts the time other processes held the core.
double thread_cpu_ms() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

struct LookupFigures {
  double max_stall_ms = 0;
  double presenting_ms = 0;
  double presenting_cpu_ms = 0;
};

// Looks `word` up in `window` through its word field and fetch action, waits for
// the outcome to be presented and the freed memory to be released.
LookupFigures look_up(zorvek::window::MainWindow& window, const QString& word) {
  auto* entry = window.findChild<QLineEdit*>(QStringLiteral("entry"));
  auto* grid = window.findChild<zorvek::window::TableGrid*>();
  QElapsedTimer clock;
  qint64 table_started = -1;
  qint64 ended = -1;
  double cpu_started = 0;
  double cpu_ended = 0;
  const auto started_connection =
      QObject::connect(grid, &zorvek::window::TableGrid::table_started, [&] {
        table_started = clock.nsecsElapsed();
        cpu_started = thread_cpu_ms();
      });
  const auto ended_connection =
      QObject::connect(&window.lookup_runner(), &zorvek::window::LookupRunner::ended, [&] {
        ended = clock.nsecsElapsed();
        cpu_ended = thread_cpu_ms();
      });
  const StallWatch stalls;
  clock.start();
  entry->setText(word);
  window.get_declension();
  process_events_until(120000, [&ended] { return ended >= 0; });
  // The freed memory goes back shortly after the presentation.
  process_events_for(400);
  QObject::disconnect(started_connection);
  QObject::disconnect(ended_connection);
  LookupFigures figures;
  figures.max_stall_ms = stalls.longest_ms();
  if (table_started >= 0 && ended >= 0) {
    figures.presenting_ms = static_cast<double>(ended - table_started) / 1e6;
    figures.presenting_cpu_ms = cpu_ended - cpu_started;
  }
  return figures;
}

std::string read_fixture(const std::string& name) {
  std::ifstream in(std::string(ZORVEK_TEST_DATA) + "/window/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A table of `rows` rows of three cells, each "N. pád " and `filler`, under
// a header row; then `hidden_rows` more rows of one cell `hidden` each,
// which no window shows.
std::string big_table_page(int rows, const std::string& filler, int hidden_rows = 0,
                           const std::string& hidden = {}) {
  std::string body = "<p class=\"polozky\">dělení: pes</p><table>";
  body += "<tr><td></td><td>jednotné číslo</td><td>množné číslo</td></tr>";
  for (int i = 1; i <= rows; ++i) {
    const std::string text = std::to_string(i) + ". pád " + filler;
    body += "<tr><td>" + text + "</td><td>" + text + "</td><td>" + text + "</td></tr>";
  }
  for (int i = 0; i < hidden_rows; ++i)
    body += "<tr><td>" + hidden + "</td></tr>";
  return page_of(body + "</table>");
}

// `count` entry links with distinct ids of four base-36 digits, 22 bytes
// each, in a "screen" division.
std::string compact_choices_page(int count) {
  constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::string body;
  body.reserve(static_cast<std::size_t>(count) * 22);
  for (int i = 0; i < count; ++i) {
    std::string id(4, '0');
    for (int d = 3, n = i; d >= 0; --d, n /= 36)
      id[static_cast<std::size_t>(d)] = kDigits[n % 36];
    body += "<a href=?id=" + id + ">w</a>";
  }
  return page_of(body);
}

// A table page whose "polozky" lines hold a base form of `base_form_bytes`
// and a gender of `gender_bytes`.
std::string huge_line_page(std::size_t base_form_bytes, std::size_t gender_bytes) {
  const std::string base_form = base_form_bytes > 0 ? repeated("pes", base_form_bytes / 4) : "pes";
  const std::string gender = gender_bytes > 0 ? repeated("m.", gender_bytes / 3) : "m.";
  std::string page = table_page(7, "ženy", base_form);
  const std::string line = "<p class=\"polozky\">rod: " + gender + "</p>";
  page.insert(page.find("<table>"), line);
  return page;
}

std::string page_for_case(int kind) {
  switch (kind) {
    case 0:
      return read_fixture("verb_psat.html");
    case 1:
      return choices_page(10'000);
    case 2:
      return choices_page(200'000);
    case 3:
      // 27 cells of 500 KB: nine rows of three.
      return big_table_page(9, repeated("ženy", 500 * 1024 / 6));
    case 4:
      return big_table_page(9, "ženy", 100, repeated("ženy", 150 * 1024 / 6));
    case 5: {
      // A noun table whose first form cell holds 7.8 MB.
      std::string page = table_page(7, "ženy");
      const std::string first_form = "<td>ženy</td>";
      page.replace(page.find(first_form), first_form.size(),
                   "<td>" + repeated("ženy", 7'800'000 / 6) + "</td>");
      return page;
    }
    case 6:
      return huge_line_page(0, 16'000'000);
    case 7:
      return huge_line_page(15'000'000, 0);
    default:
      return compact_choices_page(760'000);
  }
}

struct AnswerFigures {
  double ms = 0;
  double cpu_ms = 0;
  double max_stall_ms = 0;
};

// Starts the self-test on the table on show and answers its first cell
// wrongly: the time until the answer is on show, and the longest stall
// until a while after.
AnswerFigures answer_wrongly(zorvek::window::MainWindow& window) {
  window.findChild<QPushButton*>(QStringLiteral("btn_drill"))->click();
  process_events_for(200);
  auto* field = window.findChild<zorvek::window::DrillField*>();
  if (field == nullptr) return {};
  field->setText(QStringLiteral("x"));
  const StallWatch stalls;
  QElapsedTimer clock;
  clock.start();
  const double cpu_before = thread_cpu_ms();
  emit field->returnPressed();
  // The answer is laid out and drawn once the events it posted are handled.
  QApplication::processEvents();
  QApplication::processEvents();
  AnswerFigures figures{static_cast<double>(clock.nsecsElapsed()) / 1e6,
                        thread_cpu_ms() - cpu_before, 0};
  process_events_for(300);
  figures.max_stall_ms = stalls.longest_ms();
  return figures;
}

double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void BM_Page(benchmark::State& state) {
  const int kind = static_cast<int>(state.range(0));
  const Site site(page_for_case(kind), kind == 8 ? read_fixture("verb_psat.html") : std::string());
  zorvek::lookup::LookupService lookup(site.base_url());
  zorvek::window::MainWindow window(lookup);
  window.show();
  const BoxAnswerer boxes;
  const QString word = kind == 0 ? QStringLiteral("píše") : QStringLiteral("ženy");
  const int lookups = kind == 0 ? 10 : kind == 4 ? 100 : kind == 6 || kind == 7 ? 20 : 1;
  process_events_for(200);
  const double rss_before = static_cast<double>(proc_status_kb("VmRSS")) / 1024;
  double max_stall = 0;
  std::vector<double> presenting;
  std::vector<double> presenting_cpu;
  double back_forward = 0;
  double back_forward_cpu = 0;
  AnswerFigures answer;
  double rss_hostile = 0;
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < lookups; ++i) {
      const LookupFigures figures = look_up(window, word);
      max_stall = std::max(max_stall, figures.max_stall_ms);
      presenting.push_back(figures.presenting_ms);
      presenting_cpu.push_back(figures.presenting_cpu_ms);
    }
    if (kind == 4) {
      auto* navigation = window.findChild<zorvek::window::HistoryNavigation*>();
      for (int step = 0; step < 20; ++step) {
        QElapsedTimer shown;
        shown.start();
        const double cpu_before = thread_cpu_ms();
        if (step < 10) {
          navigation->go_back();
        } else {
          navigation->go_forward();
        }
        QApplication::processEvents();
        back_forward = std::max(back_forward, static_cast<double>(shown.nsecsElapsed()) / 1e6);
        back_forward_cpu = std::max(back_forward_cpu, thread_cpu_ms() - cpu_before);
      }
    }
    if (kind == 5) answer = answer_wrongly(window);
    if (kind == 8) {
      rss_hostile = static_cast<double>(proc_status_kb("VmRSS")) / 1024;
      for (int i = 0; i < 2; ++i)
        max_stall = std::max(max_stall, look_up(window, QStringLiteral("píše")).max_stall_ms);
    }
    state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
  }
  process_events_for(400);
  state.counters["rss_before_MB"] = rss_before;
  state.counters["rss_MB"] = static_cast<double>(proc_status_kb("VmRSS")) / 1024;
  state.counters["peak_rss_MB"] = static_cast<double>(proc_status_kb("VmHWM")) / 1024;
  state.counters["max_stall_ms"] = max_stall;
  if (kind == 0 || kind == 3 || kind == 4) {
    state.counters["presenting_ms"] = median(presenting);
    state.counters["presenting_cpu_ms"] = median(presenting_cpu);
  }
  if (kind == 5) {
    state.counters["answer_ms"] = answer.ms;
    state.counters["answer_cpu_ms"] = answer.cpu_ms;
    state.counters["answer_stall_ms"] = answer.max_stall_ms;
  }
  if (kind == 8) state.counters["rss_hostile_MB"] = rss_hostile;
  if (kind == 4) {
    state.counters["back_forward_ms"] = back_forward;
    state.counters["back_forward_cpu_ms"] = back_forward_cpu;
  }
}

// Milliseconds from pressing Return in a fresh window, shown `typing_ms`
// before, until the outcome is on show: the table drawn, or the not-found box
// open (the suggestions stand behind it).
double first_lookup_ms(zorvek::lookup::LookupService& lookup, const QString& word, int typing_ms) {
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
  window.findChild<QLineEdit*>(QStringLiteral("entry"))->setText(word);
  clock.start();
  window.get_declension();
  while (window.lookup_running() && clock.elapsed() < 60000)
    QApplication::processEvents(QEventLoop::WaitForMoreEvents, 1);
  const qint64 ended = box_seen >= 0 ? box_seen : clock.nsecsElapsed();
  return static_cast<double>(ended) / 1e6;
}

void BM_FirstSuggestionLookup(benchmark::State& state) {
  const auto dictionary = zorvek::spelling::find_czech_dictionary();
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
  for (auto _ : state) {
    // A new suggester each time: its dictionary is read afresh.
    const auto suggester =
        std::make_shared<const zorvek::spelling::DiacriticSuggester>(*dictionary);
    zorvek::lookup::LookupService with_dictionary(not_found.base_url(), {}, suggester);
    const long rss_before = proc_status_kb("VmRSS");
    const double first = first_lookup_ms(with_dictionary, QStringLiteral("zena"), typing_ms);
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
BENCHMARK(BM_ShownTable)
    ->ArgName("KB")
    ->RangeMultiplier(2)
    ->Range(8, 1024)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Page)
    ->ArgName("case")
    ->DenseRange(0, 8)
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

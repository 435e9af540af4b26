// zorvek's start-up time and resident size, measured on whole processes:
// - FirstPaint: from launching a program to its first painted window, for
//   zorvek's own start-up (tools/window/probe.cpp, linked as zorvek is) and
//   for a bare Qt window holding one line edit; StartupRatio reports
//   zorvek's median over the bare window's (target: at most 1.5).
// - ResidentWithVerbTable: zorvek's resident size with a full verb table on
//   show, fetched from a loopback fixture server over HTTP (argument 0) or
//   over HTTPS with the system's CA certificates plus the test identity's
//   (argument 1), as a real lookup is, once the spelling dictionary has been
//   read and the speech engine's voice search has ended. Besides the
//   resident size the proportional set size is given, which counts shared
//   library and font pages by their share. Each figure is the median of
//   the launches.
// - ResidentBareTableWindow: the same figures for the yardstick, a bare Qt
//   window that fetches the page with libcurl and shows the same glossed
//   table in the same fonts (tools/window/bare_table_window.cpp): what the
//   libraries and fonts take before any of zorvek's own work.
// - OwnShare: what zorvek adds over that yardstick (target: at most 5 MB
//   without the dictionary and the speech engine), and what those two add
//   (see BM_OwnShare).
// The programs are built with the window (tools/window); without them the
// benchmarks are skipped. The display is the environment's: tools/
// measure_startup.sh runs this under Xvfb when it can, else offscreen.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace {

const std::string kTools = std::string(ZORVEK_BINARY_DIR) + "/tools/window/";

bool exists(const std::string& path) {
  return access(path.c_str(), X_OK) == 0;
}

// A child process whose standard output is read through a pipe; standard
// error goes to /dev/null, standard input is a pipe that the child sees
// closed when this object goes.
class Child {
 public:
  explicit Child(std::vector<std::string> argv) {
    int out[2];
    int in[2];
    if (pipe(out) != 0 || pipe(in) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, in[1]);
    std::vector<char*> args;
    for (auto& arg : argv)
      args.push_back(arg.data());
    args.push_back(nullptr);
    const int rc = posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    close(in[0]);
    out_ = out[0];
    in_ = in[1];
    if (rc != 0) throw std::runtime_error("cannot start " + argv[0]);
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  ~Child() {
    close(in_);
    close(out_);
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, &status, 0);
    }
  }

  // The next line of the child's output, without its line break; nothing at
  // the end of the output.
  std::optional<std::string> read_line() {
    std::string line;
    char c = 0;
    while (true) {
      const ssize_t n = read(out_, &c, 1);
      if (n <= 0) return line.empty() ? std::nullopt : std::optional<std::string>(line);
      if (c == '\n') return line;
      line.push_back(c);
    }
  }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  int in_ = -1;
};

void make_sure_of_a_display() {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr && std::getenv("DISPLAY") == nullptr &&
      std::getenv("WAYLAND_DISPLAY") == nullptr) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  }
}

// Seconds from launching `argv` to its "painted" line.
double seconds_to_first_paint(const std::vector<std::string>& argv) {
  const auto start = std::chrono::steady_clock::now();
  Child child(argv);
  const auto line = child.read_line();
  const auto end = std::chrono::steady_clock::now();
  if (line != "painted") throw std::runtime_error(argv[0] + " did not report its first paint");
  return std::chrono::duration<double>(end - start).count();
}

const std::vector<std::string> kZorvek = {kTools + "zorvek-probe", "first-paint"};
const std::vector<std::string> kBare = {kTools + "bare-qt-first-paint"};

void run_first_paint(benchmark::State& state, const std::vector<std::string>& argv) {
  make_sure_of_a_display();
  if (!exists(argv[0])) {
    state.SkipWithError("build the window tools first (tools/window)");
    return;
  }
  for (auto _ : state)
    state.SetIterationTime(seconds_to_first_paint(argv));
}

void BM_FirstPaint_Zorvek(benchmark::State& state) {
  run_first_paint(state, kZorvek);
}
void BM_FirstPaint_BareQtLineEdit(benchmark::State& state) {
  run_first_paint(state, kBare);
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Both programs launched in turn, so that both meet the same state of the
// machine; the counters carry the medians and their ratio.
void BM_StartupRatio(benchmark::State& state) {
  make_sure_of_a_display();
  if (!exists(kZorvek[0]) || !exists(kBare[0])) {
    state.SkipWithError("build the window tools first (tools/window)");
    return;
  }
  std::vector<double> zorvek;
  std::vector<double> bare;
  // One launch of each first, so that both start with warm file caches.
  seconds_to_first_paint(kZorvek);
  seconds_to_first_paint(kBare);
  for (auto _ : state) {
    bare.push_back(seconds_to_first_paint(kBare));
    zorvek.push_back(seconds_to_first_paint(kZorvek));
    state.SetIterationTime(zorvek.back() + bare.back());
  }
  state.counters["zorvek_ms"] = median(zorvek) * 1000;
  state.counters["bare_ms"] = median(bare) * 1000;
  state.counters["ratio"] = median(zorvek) / median(bare);
}

// The system's CA certificates followed by the test identity's, in a file
// that lives as long as the process.
std::string ca_bundle_with_test_identity() {
  const std::string path = "/tmp/zorvek-bench-ca-" + std::to_string(getpid()) + ".pem";
  std::ofstream out(path, std::ios::binary);
  for (const char* part :
       {"/etc/ssl/certs/ca-certificates.crt", ZORVEK_TEST_DATA "/tls/cert.pem"}) {
    std::ifstream in(part, std::ios::binary);
    out << in.rdbuf() << '\n';
  }
  return path;
}

// A fixture server serving one page of tests/data for every request, and the
// address to look words up on.
class FixtureServer {
 public:
  FixtureServer(const std::string& page, bool https) : https_(https) {
    std::vector<std::string> argv = {kTools + "zorvek-fixture-server"};
    if (https) argv.emplace_back("--https");
    argv.push_back(page);
    child_.emplace(argv);
    const auto port_line = child_->read_line();
    if (port_line && port_line->rfind("port ", 0) == 0) port_ = port_line->substr(5);
  }

  bool started() const { return !port_.empty(); }
  std::string base_url() const {
    return (https_ ? "https" : "http") + std::string("://127.0.0.1:") + port_ + "/";
  }

 private:
  bool https_;
  std::optional<Child> child_;
  std::string port_;
};

struct MemoryFigures {
  long rss_kb = 0;
  long hwm_kb = 0;
  long pss_kb = 0;
};

// The figures that a memory-reporting program (zorvek-probe memory, the bare
// table window) prints once its table is on show; nothing when it gave none.
std::optional<MemoryFigures> run_for_memory(std::vector<std::string> argv) {
  setenv("no_proxy", "*", 1);
  Child program(std::move(argv));
  const auto line = program.read_line();
  MemoryFigures figures;
  if (!line || std::sscanf(line->c_str(), "rss_kb=%ld hwm_kb=%ld pss_kb=%ld", &figures.rss_kb,
                           &figures.hwm_kb, &figures.pss_kb) != 3) {
    return std::nullopt;
  }
  return figures;
}

// One zorvek-probe run that looks `word` up and reports its memory once the
// outcome is on show.
std::optional<MemoryFigures> probe_memory(const std::string& base_url, const std::string& word,
                                          const std::string& ca_file = {}) {
  std::vector<std::string> argv = {kTools + "zorvek-probe", "memory", base_url, word};
  if (!ca_file.empty()) argv.push_back(ca_file);
  return run_for_memory(std::move(argv));
}

// One run of the bare table window, fetching `base_url`.
std::optional<MemoryFigures> bare_window_memory(const std::string& base_url,
                                                const std::string& ca_file = {}) {
  std::vector<std::string> argv = {kTools + "bare-qt-table-window", base_url};
  if (!ca_file.empty()) argv.push_back(ca_file);
  return run_for_memory(std::move(argv));
}

bool have_memory_tools(benchmark::State& state) {
  make_sure_of_a_display();
  if (exists(kTools + "zorvek-probe") && exists(kTools + "zorvek-fixture-server") &&
      exists(kTools + "bare-qt-table-window")) {
    return true;
  }
  state.SkipWithError("build the window tools first (tools/window)");
  return false;
}

using MemoryRun = std::optional<MemoryFigures> (*)(const std::string& base_url,
                                                   const std::string& ca_file);

// The verb table of "psát" fetched over HTTP (argument 0) or HTTPS
// (argument 1) by `run`, once per iteration; the counters carry the medians.
void measure_verb_table_window(benchmark::State& state, MemoryRun run) {
  if (!have_memory_tools(state)) return;
  const bool https = state.range(0) == 1;
  const FixtureServer server("window/verb_psat.html", https);
  if (!server.started()) {
    state.SkipWithError("the fixture server did not start");
    return;
  }
  const std::string bundle = https ? ca_bundle_with_test_identity() : std::string();
  std::vector<double> rss;
  std::vector<double> peak;
  std::vector<double> pss;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const auto measured = run(server.base_url(), bundle);
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (!measured) {
      state.SkipWithError("the measured program gave no figures");
      break;
    }
    rss.push_back(static_cast<double>(measured->rss_kb) / 1024);
    peak.push_back(static_cast<double>(measured->hwm_kb) / 1024);
    pss.push_back(static_cast<double>(measured->pss_kb) / 1024);
  }
  if (https) std::remove(bundle.c_str());
  if (rss.empty()) return;
  state.counters["rss_MB"] = median(rss);
  state.counters["peak_rss_MB"] = median(peak);
  state.counters["pss_MB"] = median(pss);
}

void BM_ResidentWithVerbTable(benchmark::State& state) {
  measure_verb_table_window(state, [](const std::string& base_url, const std::string& ca_file) {
    return probe_memory(base_url, "psát", ca_file);
  });
}

void BM_ResidentBareTableWindow(benchmark::State& state) {
  measure_verb_table_window(state, bare_window_memory);
}

// zorvek's own share of the resident size over the bare table window, and
// apart from it what the two big parts add: the Czech dictionary of
// もしかして (read after the first paint) and the speech engine (once its
// voice search has ended). Each iteration launches, in turn, the bare window
// and zorvek without both parts, with the dictionary only, with the speech
// engine only, and with both, each showing the verb table fetched over HTTP
// (argument 0) or HTTPS (argument 1). The counters carry the medians:
// own_share_MB (zorvek without both, less the bare window: target at most
// 5 MB), dictionary_MB and speech_MB (each part's launches less those
// without both), and full_share_MB (zorvek as it runs, less the bare window).
void BM_OwnShare(benchmark::State& state) {
  if (!have_memory_tools(state)) return;
  const bool https = state.range(0) == 1;
  const FixtureServer server("window/verb_psat.html", https);
  if (!server.started()) {
    state.SkipWithError("the fixture server did not start");
    return;
  }
  const std::string bundle = https ? ca_bundle_with_test_identity() : std::string();
  const auto zorvek_without = [&](const char* left_out) {
    setenv("ZORVEK_PROBE_LEAVE_OUT", left_out, 1);
    auto figures = probe_memory(server.base_url(), "psát", bundle);
    unsetenv("ZORVEK_PROBE_LEAVE_OUT");
    return figures;
  };
  std::vector<double> bare, plain, dictionary, speech, full;
  const auto megabytes = [](const MemoryFigures& figures) {
    return static_cast<double>(figures.rss_kb) / 1024;
  };
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const auto bare_run = bare_window_memory(server.base_url(), bundle);
    const auto plain_run = zorvek_without("dictionary,speech");
    const auto dictionary_run = zorvek_without("speech");
    const auto speech_run = zorvek_without("dictionary");
    const auto full_run = zorvek_without("");
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (!bare_run || !plain_run || !dictionary_run || !speech_run || !full_run) {
      state.SkipWithError("a measured program gave no figures");
      break;
    }
    bare.push_back(megabytes(*bare_run));
    plain.push_back(megabytes(*plain_run));
    dictionary.push_back(megabytes(*dictionary_run));
    speech.push_back(megabytes(*speech_run));
    full.push_back(megabytes(*full_run));
  }
  if (https) std::remove(bundle.c_str());
  if (full.size() != static_cast<std::size_t>(state.iterations())) return;
  state.counters["bare_MB"] = median(bare);
  state.counters["zorvek_MB"] = median(full);
  state.counters["own_share_MB"] = median(plain) - median(bare);
  state.counters["dictionary_MB"] = median(dictionary) - median(plain);
  state.counters["speech_MB"] = median(speech) - median(plain);
  state.counters["full_share_MB"] = median(full) - median(bare);
}

}  // namespace

BENCHMARK(BM_FirstPaint_Zorvek)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_FirstPaint_BareQtLineEdit)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK(BM_StartupRatio)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
// Both windows over HTTP and HTTPS, five launches each.
void over_http_and_https(benchmark::internal::Benchmark* benchmark) {
  benchmark->ArgName("https")
      ->Arg(0)
      ->Arg(1)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond)
      ->Iterations(5);
}
BENCHMARK(BM_ResidentWithVerbTable)->Apply(over_http_and_https);
BENCHMARK(BM_ResidentBareTableWindow)->Apply(over_http_and_https);
BENCHMARK(BM_OwnShare)->Apply(over_http_and_https);

BENCHMARK_MAIN();

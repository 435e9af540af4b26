// The line a measured program prints once its table is on show, read by
// bench/window_startup_bench.cpp: "rss_kb=N hwm_kb=M pss_kb=P" (resident
// size, its peak, and the proportional share of it).
#pragma once

#include <cstdio>
#include <fstream>
#include <string>

namespace zorvek::tools {

// A "Key:   N kB" line of a /proc file; -1 when it is missing.
inline long proc_kb(const char* file, const std::string& key) {
  std::ifstream status(file);
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(key + ":", 0) == 0) return std::stol(line.substr(key.size() + 1));
  }
  return -1;
}

inline void print_memory_report() {
  std::printf("rss_kb=%ld hwm_kb=%ld pss_kb=%ld\n", proc_kb("/proc/self/status", "VmRSS"),
              proc_kb("/proc/self/status", "VmHWM"), proc_kb("/proc/self/smaps_rollup", "Pss"));
  std::fflush(stdout);
}

}  // namespace zorvek::tools

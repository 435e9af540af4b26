#!/usr/bin/env bash
# Measures zorvek's start-up (launch to first painted window, against a bare
# Qt window with one line edit) and its resident size with a full verb table
# on show (against a bare Qt window showing the same table after a libcurl
# fetch), with bench/window_startup_bench. Runs on an X server: the desktop's
# when DISPLAY is set, else a private Xvfb when xvfb-run is installed, else
# Qt's offscreen platform (which has no display round trips, so the ratio
# comes out higher there).
#   tools/measure_startup.sh            (build directory: build)
#   BUILD_DIR=out tools/measure_startup.sh
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
tools/deps.sh test
# shellcheck source=tools/build_env.sh
. tools/build_env.sh
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZORVEK_BUILD_TESTS=ON \
  -DZORVEK_BUILD_BENCH=ON >/dev/null
cmake --build "$build" --target window_startup_bench zorvek-probe bare-qt-first-paint \
  bare-qt-table-window zorvek-fixture-server

bench=("$build/bench/window_startup_bench" --benchmark_counters_tabular=true)
if [ -n "${DISPLAY:-}" ]; then
  echo "display: $DISPLAY"
  "${bench[@]}"
elif command -v xvfb-run >/dev/null 2>&1; then
  echo "display: Xvfb"
  env -u QT_QPA_PLATFORM xvfb-run -a -s "-screen 0 1280x1024x24" "${bench[@]}"
else
  echo "display: offscreen"
  QT_QPA_PLATFORM=offscreen "${bench[@]}"
fi

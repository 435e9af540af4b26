#!/usr/bin/env bash
# Renders the real zorvek window offscreen after the lookup of a verb served
# by a loopback fixture server, and writes docs/screenshot.png; then the same
# window in self-test mode, docs/self-test.png; then 全体 on for a verb of
# twelve rows, docs/whole-table.png.
#   tools/screenshot.sh            (build directory: build)
#   BUILD_DIR=out tools/screenshot.sh
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
tools/deps.sh test
# shellcheck source=tools/build_env.sh
. tools/build_env.sh
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZORVEK_BUILD_TESTS=ON >/dev/null
cmake --build "$build" --target zorvek-screenshot
mkdir -p docs
QT_QPA_PLATFORM=offscreen no_proxy='*' NO_PROXY='*' \
  "$build/tools/window/zorvek-screenshot" docs/screenshot.png 2> >(grep -v propagateSizeHints >&2)
echo "wrote docs/screenshot.png"
QT_QPA_PLATFORM=offscreen no_proxy='*' NO_PROXY='*' \
  "$build/tools/window/zorvek-screenshot" docs/self-test.png self-test 2> >(grep -v propagateSizeHints >&2)
echo "wrote docs/self-test.png"
QT_QPA_PLATFORM=offscreen no_proxy='*' NO_PROXY='*' \
  "$build/tools/window/zorvek-screenshot" docs/whole-table.png whole-table 2> >(grep -v propagateSizeHints >&2)
echo "wrote docs/whole-table.png"

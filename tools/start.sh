#!/usr/bin/env bash
# Installs what is missing, builds zorvek and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh run
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DZORVEK_BUILD_TESTS=OFF \
  -DZORVEK_BUILD_BENCH=OFF
cmake --build build --target zorvek zorvek-lookup
exec build/src/app/zorvek "$@"

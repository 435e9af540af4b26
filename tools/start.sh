#!/usr/bin/env bash
# Installs what is missing, builds zorvek and starts it (on macOS, the app
# bundle build/src/app/Zorvek.app).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh run
# shellcheck source=tools/build_env.sh
. tools/build_env.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DZORVEK_BUILD_TESTS=OFF \
  -DZORVEK_BUILD_BENCH=OFF
cmake --build build --target zorvek zorvek-lookup
if [ "$(uname -s)" = Darwin ]; then
  exec open -W build/src/app/Zorvek.app
fi
exec build/src/app/zorvek "$@"

#!/usr/bin/env bash
# Builds zorvek in Release in build-package/ and packs it with CPack:
#   on Debian  build-package/zorvek_VERSION_ARCH.deb (install it with
#              sudo apt install ./build-package/zorvek_*.deb)
#   on macOS   build-package/zorvek-VERSION-Darwin.dmg holding Zorvek.app;
#              while CPack installs the bundle, Qt's deploy script runs
#              macdeployqt on it, which copies Qt and the other Homebrew
#              libraries into the bundle.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh package
. tools/build_env.sh

build=build-package
if [ "$(uname -s)" = Darwin ]; then
  generator=DragNDrop
  prefix=/Applications
else
  generator=DEB
  prefix=/usr
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DZORVEK_BUILD_TESTS=OFF -DZORVEK_BUILD_BENCH=OFF
cmake --build "$build" -j "$jobs"
(cd "$build" && cpack -G "$generator")

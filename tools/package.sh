#!/usr/bin/env bash
# Builds zorvek in Release in build-package/ and packs it with CPack:
#   on Debian  build-package/zorvek_VERSION_ARCH.deb (install it with
#              sudo apt install ./build-package/zorvek_*.deb)
#   on macOS   build-package/zorvek-VERSION-Darwin.dmg holding Zorvek.app;
#              while CPack installs the bundle, Qt's deploy script runs
#              macdeployqt on it, which copies Qt and the other Homebrew
#              libraries into the bundle, and the bundle is signed ad hoc.
#              The script then fails if the packed bundle still loads
#              anything from Homebrew.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh package
# shellcheck source=tools/build_env.sh
. tools/build_env.sh

# Checks the bundle that CPack packed ($1): no binary in it may load a
# library from the Homebrew prefix (a Mac without Homebrew could not start
# it), and the executable must look for its frameworks in the bundle.
check_bundle() {
  local bundle=$1 homebrew binary kind names rpaths bad=0
  homebrew=$(brew --prefix)
  while IFS= read -r -d '' binary; do
    kind=$(file -b "$binary")
    case $kind in Mach-O*) ;; *) continue ;; esac
    names=$(otool -L "$binary" | tail -n +2 | grep -F "$homebrew/") || names=
    if [ -n "$names" ]; then
      echo "error: ${binary#"$bundle"/} still loads from $homebrew:" >&2
      echo "$names" >&2
      bad=1
    fi
  done < <(find "$bundle" -type f -print0)
  rpaths=$(otool -l "$bundle/Contents/MacOS/Zorvek" | grep -A 2 LC_RPATH) || rpaths=
  if [[ $rpaths != *"@executable_path/../Frameworks"* ]]; then
    echo "error: Zorvek.app's executable has no rpath @executable_path/../Frameworks" >&2
    bad=1
  fi
  if ! codesign --verify --deep --strict "$bundle"; then
    echo "error: Zorvek.app's signature does not verify" >&2
    bad=1
  fi
  return "$bad"
}

build="build-package"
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

if [ "$(uname -s)" = Darwin ]; then
  bundles=()
  while IFS= read -r -d '' found; do bundles+=("$found"); done \
    < <(find "$build/_CPack_Packages" -type d -name Zorvek.app -prune -print0)
  if [ ${#bundles[@]} -ne 1 ]; then
    echo "error: expected one packed Zorvek.app under $build/_CPack_Packages, found ${#bundles[@]}" >&2
    exit 1
  fi
  check_bundle "${bundles[0]}"
  echo "Zorvek.app loads nothing from Homebrew and is signed"
fi

#!/usr/bin/env bash
# Installs what is missing, builds zorvek with its tests and runs them all:
# on Linux first the macOS path of the scripts, configured against a
# Homebrew-shaped prefix (tools/check_homebrew_configure.sh); then the normal
# build (core, command-line tool and window); then everything once more with
# clang under AddressSanitizer and UndefinedBehaviorSanitizer (on macOS the
# core only: its normal build is clang's already); and on Linux the core, the
# command-line tool and their tests with clang and libc++, the standard
# library of macOS. Every test has a time limit (tests/CMakeLists.txt), and
# ctest's --timeout covers any test without one.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh test
. tools/build_env.sh

export QT_QPA_PLATFORM=offscreen
# Seconds since `started`, for the closing summary of each build.
took() { echo "$1 took $((SECONDS - started)) s"; }

# No compile: about half a minute.
if [ "$(uname -s)" != Darwin ]; then
  started=$SECONDS
  tools/check_homebrew_configure.sh
  took "Homebrew-shaped configure check"
fi

started=$SECONDS
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZORVEK_BUILD_TESTS=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure --timeout 600 -j "$jobs"
took "normal build and tests"

# The sanitizer build stops at the first report and fails the run. Apple's
# clang has no leak checker. On Linux it is also the window's clang build
# (src/window, its tests, tools/window and the benchmarks, against Debian's
# Qt), with the warnings of every build: the core it needs is compiled here
# anyway. One pattern of Qt's own headers is known to the sanitizer and
# suppressed (tools/ubsan_suppressions.txt says which and why).
started=$SECONDS
detect_leaks=1
with_window=ON
if [ "$(uname -s)" = Darwin ]; then
  detect_leaks=0
  with_window=OFF
fi
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=$detect_leaks
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1:suppressions=$PWD/tools/ubsan_suppressions.txt
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DZORVEK_BUILD_TESTS=ON -DZORVEK_BUILD_WINDOW=$with_window -DZORVEK_BUILD_BENCH=$with_window \
  -DZORVEK_SANITIZE=ON
cmake --build build-asan -j "$jobs"
ctest --test-dir build-asan --output-on-failure --timeout 600 -j "$jobs"
took "sanitizer build and tests"

# On macOS the normal build already uses libc++.
[ "$(uname -s)" = Darwin ] && exit 0

# libc++, as on macOS: GoogleTest is compiled from Debian's source package
# (the packaged one is built against libstdc++), and so is everything else
# but the tests that need the loopback server: Debian's cpp-httplib is a
# libstdc++ library. The command-line tool is checked instead by printing the
# fixture pages as the normal build's tool does.
started=$SECONDS
cmake -S . -B build-libcxx -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS=-stdlib=libc++ \
  -DZORVEK_BUILD_TESTS=ON -DZORVEK_BUILD_WINDOW=OFF -DZORVEK_BUILD_BENCH=OFF \
  -DZORVEK_LOOPBACK_TESTS=OFF -DZORVEK_SPELLING=OFF \
  -DZORVEK_GTEST_FROM_SOURCE=/usr/src/googletest
cmake --build build-libcxx -j "$jobs"
ctest --test-dir build-libcxx --output-on-failure --timeout 600 -j "$jobs"
for page in tests/data/cli/*.html; do
  for format in --page "--json --page"; do
    # Exit statuses differ by page (3 for entries to choose from): compare them too.
    # shellcheck disable=SC2086
    expected=$(build/src/cli/zorvek-lookup $format "$page" 2>&1; echo "exit $?")
    # shellcheck disable=SC2086
    actual=$(build-libcxx/src/cli/zorvek-lookup $format "$page" 2>&1; echo "exit $?")
    if [ "$expected" != "$actual" ]; then
      echo "zorvek-lookup built with libc++ prints $page ($format) differently:" >&2
      diff <(echo "$expected") <(echo "$actual") >&2 || true
      exit 1
    fi
  done
done
echo "zorvek-lookup built with libc++ prints every page of tests/data/cli as the normal build does"
took "libc++ build and tests"

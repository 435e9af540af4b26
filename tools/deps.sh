#!/usr/bin/env bash
# Installs the packages that zorvek needs and that are missing: Debian
# packages with apt-get, or on macOS Homebrew formulae with brew.
#   tools/deps.sh run       packages to build and start zorvek
#   tools/deps.sh test      packages to build zorvek and run its whole test suite
#   tools/deps.sh package   packages to build zorvek and pack it (tools/package.sh)
# On a system with neither it prints the Debian package names and stops, so
# that a user elsewhere knows what to look for in their own package manager.
set -euo pipefail

mode=${1:-run}
case "$mode" in
  run | test | package) ;;
  *) echo "usage: $0 run|test|package" >&2; exit 2 ;;
esac

install_homebrew_formulae() {
  # Qt's base modules (Widgets, Concurrent, Test, macdeployqt; the formula
  # "qt" would bring all of Qt), TextToSpeech (qtspeech, which brings
  # qtdeclarative, qtmultimedia and more) and the build tools; nuspell is the
  # spell-checking library and brings the ICU that zorvek links too
  # (tools/build_env.sh finds it), so that one ICU is loaded, not two.
  # libcurl is the SDK's own (CMakeLists.txt).
  local run_formulae=(qtbase qtspeech nlohmann-json cmake ninja pkgconf nuspell)
  local test_formulae=(googletest google-benchmark cpp-httplib openssl@3)
  local wanted=("${run_formulae[@]}")
  [ "$mode" = test ] && wanted+=("${test_formulae[@]}")
  local missing=()
  for formula in "${wanted[@]}"; do
    brew list --formula "$formula" >/dev/null 2>&1 || missing+=("$formula")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  brew install "${missing[@]}"
}

if [ "$(uname -s)" = Darwin ]; then
  if ! command -v brew >/dev/null 2>&1; then
    echo "zorvek builds on macOS with the formulae of Homebrew (https://brew.sh): install it first." >&2
    exit 1
  fi
  install_homebrew_formulae
  # Homebrew has no Czech Hunspell dictionary: fetched and checked here.
  # shellcheck source=tools/czech_dictionary.sh
  . "$(dirname "$0")/czech_dictionary.sh"
  install_czech_dictionary
  exit 0
fi

# Debian 12's Qt TextToSpeech headers and CMake package need Qt QML's
# qqmlintegration.h, which only qt6-declarative-dev brings.
build_packages=(g++ cmake ninja-build pkg-config libicu-dev libcurl4-openssl-dev zlib1g-dev
  nlohmann-json3-dev libnuspell-dev qt6-base-dev qt6-speech-dev qt6-declarative-dev)
# The speaker button speaks through speech-dispatcher, whose espeak-ng module
# brings a Czech voice.
run_packages=(qt6-qpa-plugins fonts-noto-core fonts-noto-cjk ca-certificates hunspell-cs
  qt6-speech-speechd-plugin speech-dispatcher speech-dispatcher-espeak-ng)
# clang with libc++ and GoogleTest's source build the portability check of
# tools/test.sh against the standard library macOS uses; python3 serves the
# files of the dictionary download test.
test_packages=(libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  clang libclang-rt-14-dev libc++-dev libc++abi-dev googletest python3)
# CPack's Debian generator finds library dependencies with dpkg-shlibdeps
# (dpkg-dev), which needs file.
package_packages=(dpkg-dev file)

case "$mode" in
  run) wanted=("${build_packages[@]}" "${run_packages[@]}") ;;
  test) wanted=("${build_packages[@]}" "${run_packages[@]}" "${test_packages[@]}") ;;
  package) wanted=("${build_packages[@]}" "${run_packages[@]}" "${package_packages[@]}") ;;
esac

missing=()
for package in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if ! command -v apt-get >/dev/null 2>&1; then
  echo "zorvek needs these packages (Debian 12 names): ${wanted[*]}" >&2
  echo "Install their equivalents with your system's package manager, then run this again." >&2
  exit 1
fi

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"

#!/usr/bin/env bash
# Installs the Debian packages that zorvek needs and that are missing.
#   tools/deps.sh run    packages to build and start zorvek
#   tools/deps.sh test   packages to build zorvek and run its whole test suite
# On a system without apt-get it prints the Debian package names and stops,
# so that a user elsewhere knows what to look for in their own package manager.
set -euo pipefail

build_packages=(g++ cmake ninja-build pkg-config libicu-dev libcurl4-openssl-dev zlib1g-dev
  nlohmann-json3-dev qt6-base-dev)
run_packages=(qt6-qpa-plugins fonts-noto-core fonts-noto-cjk ca-certificates)
test_packages=(libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  clang libclang-rt-14-dev)

mode=${1:-run}
case "$mode" in
  run) wanted=("${build_packages[@]}" "${run_packages[@]}") ;;
  test) wanted=("${build_packages[@]}" "${run_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: $0 run|test" >&2; exit 2 ;;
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

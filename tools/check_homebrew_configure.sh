#!/usr/bin/env bash
# Runs the macOS path of tools/start.sh, tools/test.sh and tools/package.sh
# on Linux, against a Homebrew prefix laid out as on Apple silicon, up to
# CMake's configure and generate steps: the place where a fresh Mac would
# first stop. Nothing is compiled (Debian's libraries cannot pass for
# Apple's); the scripts' own logic, tools/build_env.sh's CMAKE_PREFIX_PATH and
# every find_package() and pkg_check_modules() of the build run for real.
#
# The prefix (a temporary folder) holds what Homebrew would:
#   Cellar/<formula>/<version>/   a keg per formula, filled with the files of
#                                 the Debian packages that the formula stands
#                                 for, at their paths under /usr (symbolic
#                                 links to the installed files)
#   opt/<formula>                 a link to each keg
#   lib/, include/, share/        links into the kegs of the formulae that are
#                                 not keg-only; icu4c@78, curl and openssl@3
#                                 are keg-only and left out, as Homebrew does
#   bin/brew                      a stand-in answering `--prefix [formula]`,
#                                 `deps nuspell` and `list --formula`
# A stand-in `uname` says Darwin (arm64); stand-ins for `cmake --build`,
# `ctest`, `cpack` and `open` stop the scripts before anything is compiled,
# run or packed. A failed configure is recorded and the script goes on, so
# that one run shows every failure.
#
# Where this is not a Mac:
#   - CMake runs as on Linux: APPLE is false, so the bundle, the deploy
#     script, codesign, OBJCXX, the SDK's libcurl and the deployment target
#     are not configured here; zlib and libcurl come from Debian's /usr,
#     standing for the SDK.
#   - The kegs keep Debian's lib/x86_64-linux-gnu/ layout (the copied CMake
#     files find their libraries relative to themselves) and hold shared
#     libraries, not Qt's frameworks.
#   - Debian's /usr stays visible to CMake behind the Homebrew prefix, so
#     after each configure the check also requires that every package the
#     build found came from the Homebrew prefix, not from /usr.
#   - pkgconf's built-in search path is given as PKG_CONFIG_LIBDIR: the
#     prefix's own pkgconfig folders, as Homebrew's pkgconf has.
#   - cpp-httplib's CMake package is a stand-in written here with the same
#     effect as the file that cpp-httplib's build installs: the target
#     httplib::httplib, and HTTPLIB_FOUND set to TRUE.
#   - qtspeech's dependencies qtmultimedia and the rest are not laid out
#     (Debian's TextToSpeech package needs only Qt QML's headers).
#
#   tools/check_homebrew_configure.sh [SCRIPT...]   default: start.sh test.sh package.sh
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
scripts=("$@")
[ ${#scripts[@]} -gt 0 ] || scripts=(start.sh test.sh package.sh)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/homebrew
stubs=$work/stubs
mkdir -p "$prefix/bin" "$stubs"

# formula|keg-only|Debian packages. The Qt 6 packages split as Homebrew
# splits Qt: qtbase (Core, Gui, Widgets, Concurrent, Test, the tools),
# qtdeclarative (QML, which Debian's TextToSpeech package asks for) and
# qtspeech (TextToSpeech).
formulae=(
  "qtbase|no|qt6-base-dev qt6-base-dev-tools qmake6 libqt6opengl6-dev libqt6core6 libqt6gui6 libqt6widgets6 libqt6concurrent6 libqt6test6 libqt6dbus6 libqt6network6 libqt6opengl6 libqt6openglwidgets6 libqt6printsupport6 libqt6sql6 libqt6xml6"
  "qtdeclarative|no|qt6-declarative-dev qt6-declarative-dev-tools libqt6qml6 libqt6qmlcore6 libqt6qmlmodels6 libqt6qmlworkerscript6 libqt6qmlcompiler6 libqt6quick6"
  "qtspeech|no|qt6-speech-dev libqt6texttospeech6"
  "icu4c@78|yes|libicu-dev libicu72"
  "curl|yes|libcurl4-openssl-dev libcurl4"
  "openssl@3|yes|libssl-dev libssl3"
  "nlohmann-json|no|nlohmann-json3-dev"
  "nuspell|no|libnuspell-dev libnuspell5"
  "googletest|no|libgtest-dev libgmock-dev"
  "google-benchmark|no|libbenchmark-dev libbenchmark1debian"
  "cpp-httplib|no|"
  "cmake|no|"
  "ninja|no|"
  "pkgconf|no|"
)

# Fills keg $1 with the files of Debian packages $2...: the folders they own
# become folders, their files links to the installed ones.
fill_keg() {
  python3 - "$@" <<'EOF'
import os, subprocess, sys
keg, packages = sys.argv[1], sys.argv[2:]
skipped = ("share/doc/", "share/man/", "share/lintian/")
for package in packages:
    listing = subprocess.run(["dpkg", "-L", package], check=True, capture_output=True, text=True)
    for path in listing.stdout.splitlines():
        relative = path[len("/usr/"):]
        if not path.startswith("/usr/") or relative.startswith(skipped):
            continue
        target = os.path.join(keg, relative)
        if os.path.isdir(path) and not os.path.islink(path):
            os.makedirs(target, exist_ok=True)
        elif not os.path.lexists(target):
            os.makedirs(os.path.dirname(target), exist_ok=True)
            os.symlink(path, target)
EOF
}

# Links every file of keg $1 into the prefix, as `brew link` does. A file
# that two kegs would both link stays with the first (brew would refuse the
# second).
link_keg() {
  python3 - "$1" "$prefix" <<'EOF'
import os, sys
keg, prefix = sys.argv[1], sys.argv[2]
for folder, _, files in os.walk(keg):
    relative_folder = os.path.relpath(folder, keg)
    os.makedirs(os.path.join(prefix, relative_folder), exist_ok=True)
    for name in files:
        link = os.path.join(prefix, relative_folder, name)
        if not os.path.lexists(link):
            os.symlink(os.path.join(folder, name), link)
EOF
}

# cpp-httplib as Homebrew builds it, with CMake: the header and a CMake
# package, no pkg-config file. The package file is a stand-in with the same
# effect as the one cpp-httplib's build installs.
write_httplib_keg() {
  local keg=$1
  mkdir -p "$keg/include" "$keg/lib/cmake/httplib"
  ln -s /usr/include/httplib.h "$keg/include/httplib.h"
  cat >"$keg/lib/cmake/httplib/httplibConfig.cmake" <<'EOF'
# Stand-in for cpp-httplib's installed package file: the header-only target
# with OpenSSL, and HTTPLIB_FOUND set as the real file sets it.
include(CMakeFindDependencyMacro)
find_dependency(OpenSSL)
if(NOT TARGET httplib::httplib)
  add_library(httplib::httplib INTERFACE IMPORTED)
  set_target_properties(httplib::httplib PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${CMAKE_CURRENT_LIST_DIR}/../../../include"
    INTERFACE_COMPILE_DEFINITIONS CPPHTTPLIB_OPENSSL_SUPPORT
    INTERFACE_LINK_LIBRARIES "OpenSSL::SSL;OpenSSL::Crypto")
endif()
set(HTTPLIB_FOUND TRUE)
EOF
}

# One formula: its keg under Cellar/, named by the first package's version,
# the opt/ link, and the links into the prefix unless it is keg-only.
lay_out_formula() {
  local formula=$1 keg_only=$2 packages=$3 version=1.0 keg
  if [ -n "$packages" ]; then
    version=$(dpkg-query -W -f '${Version}' "${packages%% *}")
    version=${version#*:}
    version=${version%%[-+~]*}
  fi
  keg=$prefix/Cellar/$formula/$version
  mkdir -p "$keg"
  ln -s "../Cellar/$formula/$version" "$prefix/opt/$formula"
  # shellcheck disable=SC2086 # the package names are words
  [ -z "$packages" ] || fill_keg "$keg" $packages
  [ "$formula" != cpp-httplib ] || write_httplib_keg "$keg"
  [ "$keg_only" = yes ] || link_keg "$keg"
}

mkdir -p "$prefix/Cellar" "$prefix/opt"
for entry in "${formulae[@]}"; do
  IFS='|' read -r formula keg_only packages <<<"$entry"
  lay_out_formula "$formula" "$keg_only" "$packages"
done

# brew: the questions the scripts ask, answered from the prefix.
cat >"$prefix/bin/brew" <<EOF
#!/usr/bin/env bash
prefix=$prefix
EOF
cat >>"$prefix/bin/brew" <<'EOF'
case "$1 ${2:-}" in
  "--prefix ") echo "$prefix" ;;
  "--prefix "*) echo "$prefix/opt/$2" ;;
  "deps nuspell") echo icu4c@78 ;;
  "list --formula") [ -d "$prefix/Cellar/$3" ] ;;
  *) echo "brew stand-in: not answered: $*" >&2; exit 1 ;;
esac
EOF

cat >"$stubs/uname" <<'EOF'
#!/usr/bin/env bash
case "${1:-}" in
  -s | "") echo Darwin ;;
  -m) echo arm64 ;;
  *) exec /usr/bin/uname "$@" ;;
esac
EOF

# cmake: configure for real, recording the outcome; no compile, no install.
real_cmake=$(command -v cmake)
cat >"$stubs/cmake" <<EOF
#!/usr/bin/env bash
real_cmake=$real_cmake
log=$work/configures
EOF
cat >>"$stubs/cmake" <<'EOF'
case "${1:-}" in
  --build | --install) echo "check: not run here: cmake $*"; exit 0 ;;
esac
build=
previous=
for arg in "$@"; do
  [ "$previous" = -B ] && build=$arg
  previous=$arg
done
if "$real_cmake" "$@"; then
  echo "ok $PWD/$build" >>"$log"
else
  echo "failed $PWD/$build" >>"$log"
fi
exit 0
EOF
for tool in ctest open; do
  printf '#!/bin/sh\necho "check: not run here: %s $*"\n' "$tool" >"$stubs/$tool"
done
# The disk image is not made here: package.sh stops at cpack with 97.
printf '#!/bin/sh\necho "check: not run here: cpack $*"\nexit 97\n' >"$stubs/cpack"
chmod +x "$prefix/bin/brew" "$stubs"/*

# A copy of the working tree, so that the scripts' build folders are made
# there; the Czech dictionary counts as installed.
tree=$work/zorvek
mkdir -p "$tree" "$work/spelling"
(cd "$source_dir" && git ls-files -z --cached --others --exclude-standard |
  xargs -0 cp --parents -t "$tree" 2>/dev/null) || true
touch "$work/spelling/cs_CZ.aff" "$work/spelling/cs_CZ.dic"

# The packages each build must have found in the Homebrew prefix (cache
# entries that hold the folder or header each came from).
found_in_prefix() {
  local cache=$1/CMakeCache.txt entry value bad=0
  for entry in Qt6_DIR Qt6Widgets_DIR Qt6Concurrent_DIR Qt6TextToSpeech_DIR Qt6Test_DIR \
    nlohmann_json_DIR Nuspell_DIR ICU_INCLUDE_DIR OPENSSL_INCLUDE_DIR GTest_DIR benchmark_DIR \
    httplib_DIR; do
    value=$(sed -n "s/^$entry:[A-Z]*=//p" "$cache")
    [ -n "$value" ] || continue
    case $value in
      "$prefix"/*) ;;
      *) echo "error: ${1#"$tree"/} found $entry at $value, not in the Homebrew prefix" >&2; bad=1 ;;
    esac
  done
  return "$bad"
}

failures=0
for script in "${scripts[@]}"; do
  echo "=== tools/$script, its macOS path against the Homebrew prefix"
  rm -rf "$tree"/build*
  : >"$work/configures"
  status=0
  (
    export PATH="$stubs:$prefix/bin:$PATH" HOME=$work
    export PKG_CONFIG_LIBDIR="$prefix/lib/x86_64-linux-gnu/pkgconfig:$prefix/lib/pkgconfig:$prefix/share/pkgconfig"
    export ZORVEK_TEST_SPELLING_DIR=$work/spelling ZORVEK_TEST_DICTIONARY_URL=http://127.0.0.1:9
    unset CMAKE_PREFIX_PATH
    cd "$tree" && "tools/$script"
  ) || status=$?
  expected=0
  [ "$script" = package.sh ] && expected=97
  if [ "$status" -ne "$expected" ]; then
    echo "error: tools/$script stopped with status $status" >&2
    failures=$((failures + 1))
  fi
  if [ ! -s "$work/configures" ]; then
    echo "error: tools/$script configured nothing" >&2
    failures=$((failures + 1))
  fi
  while read -r outcome build; do
    if [ "$outcome" != ok ]; then
      echo "error: tools/$script: the configure of ${build#"$tree"/} failed" >&2
      failures=$((failures + 1))
    elif ! found_in_prefix "$build"; then
      failures=$((failures + 1))
    else
      echo "check: tools/$script configured and generated ${build#"$tree"/}"
    fi
  done <"$work/configures"
done
if [ "$failures" -ne 0 ]; then
  echo "The macOS path of the scripts fails against the Homebrew prefix ($failures failures)" >&2
  exit 1
fi
echo "The macOS path of ${scripts[*]} configures and generates against the Homebrew prefix"

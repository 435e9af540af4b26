# shellcheck shell=bash disable=SC2034 # jobs is read by the sourcing script
# Sourced by the scripts of tools/ that configure or run a build: what
# differs between Debian and macOS before CMake runs.
#   jobs                 the number of cores, for parallel builds and tests
#   CMAKE_PREFIX_PATH    on macOS, the Homebrew formulae that Homebrew keeps
#                        out of its main prefix (keg-only), so CMake finds them
# Formulae that Homebrew links into its prefix (qtbase, qtspeech, nuspell, ...)
# are found there and must not be named here: Qt's package looks for its
# components (TextToSpeech, from the qtspeech keg) only beside the Qt6
# package it was loaded from, so naming the qtbase keg would hide them.
# libcurl is the SDK's (see CMakeLists.txt), so Homebrew's curl is not named.
jobs=$(getconf _NPROCESSORS_ONLN)
if [ "$(uname -s)" = Darwin ]; then
  # The ICU that nuspell was built with, not whatever the icu4c alias names
  # today: zorvek and nuspell must load the same one.
  nuspell_deps=$(brew deps nuspell) || nuspell_deps=
  icu_formula=icu4c
  for dep in $nuspell_deps; do
    case $dep in icu4c*) icu_formula=$dep; break ;; esac
  done
  homebrew_prefixes=()
  for formula in "$icu_formula" openssl@3; do
    homebrew_prefixes+=("$(brew --prefix "$formula")")
  done
  CMAKE_PREFIX_PATH=$(IFS=:; echo "${homebrew_prefixes[*]}")${CMAKE_PREFIX_PATH:+:$CMAKE_PREFIX_PATH}
  export CMAKE_PREFIX_PATH
fi

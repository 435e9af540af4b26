# Sourced by the build scripts of tools/: what differs between Debian and
# macOS before CMake runs.
#   jobs                 the number of cores, for parallel builds and tests
#   CMAKE_PREFIX_PATH    on macOS, the Homebrew formulae that Homebrew keeps
#                        out of its main prefix (keg-only), so CMake finds them
jobs=$(getconf _NPROCESSORS_ONLN)
if [ "$(uname -s)" = Darwin ]; then
  homebrew_prefixes=()
  for formula in qt icu4c curl openssl@3; do
    homebrew_prefixes+=("$(brew --prefix "$formula")")
  done
  CMAKE_PREFIX_PATH=$(IFS=:; echo "${homebrew_prefixes[*]}")${CMAKE_PREFIX_PATH:+:$CMAKE_PREFIX_PATH}
  export CMAKE_PREFIX_PATH
fi

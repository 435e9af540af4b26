# shellcheck shell=bash
# Sourced by tools/deps.sh on macOS: installs the Czech Hunspell dictionary
# behind the "もしかして" suggestions, which Homebrew has no formula for.
#   install_czech_dictionary   downloads cs_CZ.aff and cs_CZ.dic into
#                              ~/Library/Spelling unless both are there
# The files come from LibreOffice's dictionaries repository at a fixed tag
# (GPL-2.0) and are the same as Debian 12's hunspell-cs; each must match its
# SHA-256 below before either is installed. Any failure only warns: zorvek
# runs without the suggestions then.
#
# Only the dictionary test sets ZORVEK_TEST_DICTIONARY_URL and
# ZORVEK_TEST_SPELLING_DIR, to serve the files from a loopback server and
# install them into a scratch folder.

czech_dictionary_url=${ZORVEK_TEST_DICTIONARY_URL:-https://raw.githubusercontent.com/LibreOffice/dictionaries/libreoffice-7.5.0.1/cs_CZ}
czech_dictionary_dir=${ZORVEK_TEST_SPELLING_DIR:-$HOME/Library/Spelling}
czech_dictionary_pins=(
  "cs_CZ.aff 7ecb20620ecd46ebd9c36f3f33e69dd4eda385cba5b2bb4e6bc396d910e297f7"
  "cs_CZ.dic d8e8c88c006fdae72dac8c85df11b0c99a773e05a4ab0fcbe92244876668ca74"
)

# The SHA-256 of file $1 in hex. macOS has shasum; Debian may have only
# sha256sum.
sha256_of() {
  local line
  if command -v shasum >/dev/null 2>&1; then
    line=$(shasum -a 256 "$1") || return 1
  else
    line=$(sha256sum "$1") || return 1
  fi
  echo "${line%% *}"
}

# Downloads every pinned file into folder $1 and checks its hash; prints a
# warning and fails at the first file that cannot be had or does not match.
download_czech_dictionary_into() {
  local folder=$1 pin name expected actual
  for pin in "${czech_dictionary_pins[@]}"; do
    name=${pin%% *}
    expected=${pin#* }
    if ! /usr/bin/curl -fsSL --connect-timeout 20 -o "$folder/$name" "$czech_dictionary_url/$name"; then
      echo "warning: could not download $czech_dictionary_url/$name" >&2
      return 1
    fi
    actual=$(sha256_of "$folder/$name") || actual=
    if [ "$actual" != "$expected" ]; then
      echo "warning: $name has SHA-256 ${actual:-unknown}, expected $expected: not installed" >&2
      return 1
    fi
  done
}

# Moves the checked files of folder $1 into the dictionary folder.
move_czech_dictionary_from() {
  local folder=$1 pin
  mkdir -p "$czech_dictionary_dir" || return 1
  for pin in "${czech_dictionary_pins[@]}"; do
    mv -f "$folder/${pin%% *}" "$czech_dictionary_dir/" || return 1
  done
}

install_czech_dictionary() {
  if [ -f "$czech_dictionary_dir/cs_CZ.aff" ] && [ -f "$czech_dictionary_dir/cs_CZ.dic" ]; then
    return 0
  fi
  echo "Downloading the Czech spelling dictionary into $czech_dictionary_dir"
  local folder status=0
  if ! folder=$(mktemp -d); then
    echo "warning: no temporary folder for the Czech dictionary; もしかして stays off" >&2
    return 0
  fi
  if download_czech_dictionary_into "$folder"; then
    move_czech_dictionary_from "$folder" || status=1
  else
    status=1
  fi
  rm -rf "$folder" || true
  if [ "$status" -ne 0 ]; then
    echo "warning: the Czech dictionary was not installed; zorvek runs without もしかして" >&2
  fi
  return 0
}

#!/usr/bin/env bash
# The Czech dictionary download of tools/deps.sh on macOS, run against a
# loopback HTTP server: files that match their pinned SHA-256 are installed,
# a file that does not is refused and nothing at all is installed, an
# unreachable server only warns, and a dictionary already there is left alone.
# The served files are the installed hunspell-cs dictionary (Debian) or the
# one tools/deps.sh put into ~/Library/Spelling (macOS); without either the
# test is skipped (exit 77).
#   czech_dictionary_test.sh TOOLS_DIR PYTHON3
set -euo pipefail
tools_dir=$1
python=$2

source_aff=
for folder in /usr/share/hunspell "$HOME/Library/Spelling"; do
  if [ -f "$folder/cs_CZ.aff" ] && [ -f "$folder/cs_CZ.dic" ]; then
    source_aff=$folder/cs_CZ.aff
    break
  fi
done
if [ -z "$source_aff" ]; then
  echo "no Czech Hunspell dictionary installed to serve: skipped"
  exit 77
fi

work=$(mktemp -d)
server_pid=
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# Served tree: good/ holds the real files, bad/ the same with the .dic file
# changed by one appended byte (its .aff file still matches).
mkdir -p "$work/served/good" "$work/served/bad"
cp "$source_aff" "${source_aff%.aff}.dic" "$work/served/good/"
cp "$work/served/good/"* "$work/served/bad/"
printf 'x' >>"$work/served/bad/cs_CZ.dic"

# A loopback server on a free port, which it writes to a file once listening.
"$python" - "$work/served" "$work/port" <<'EOF' &
import functools, http.server, os, sys
class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass
handler = functools.partial(Quiet, directory=sys.argv[1])
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
with open(sys.argv[2] + ".tmp", "w") as f:
    f.write(str(server.server_port))
os.rename(sys.argv[2] + ".tmp", sys.argv[2])
server.serve_forever()
EOF
server_pid=$!
for _ in $(seq 100); do
  [ -f "$work/port" ] && break
  sleep 0.1
done
port=$(cat "$work/port")
export no_proxy='*' NO_PROXY='*'

# A port on 127.0.0.1 where nothing listens: bound, then released.
closed_port=$("$python" -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')

failures=0
fail() {
  echo "FAIL ($case_name): $*" >&2
  failures=$((failures + 1))
}

# A PATH with only the tools the download uses (curl is called by its full
# path) and sha256sum instead of shasum, so that the fallback is exercised.
no_shasum_bin=$work/no-shasum-bin
mkdir -p "$no_shasum_bin"
if command -v sha256sum >/dev/null 2>&1; then
  for tool in bash mkdir mktemp mv rm sha256sum; do
    ln -s "$(command -v "$tool")" "$no_shasum_bin/$tool"
  done
fi

# Cases: name | URL | PATH | files there before | files expected to be the
# served ones afterwards | files expected to stay as they were | expected
# text in the warnings (empty: no warning at all).
good_url=http://127.0.0.1:$port/good
both="cs_CZ.aff cs_CZ.dic"
cases=(
  "matching files|$good_url|$PATH||$both||"
  "only the .aff there|$good_url|$PATH|cs_CZ.aff|$both||"
  "wrong hash|http://127.0.0.1:$port/bad|$PATH||||cs_CZ.dic has SHA-256"
  "wrong hash, .aff there|http://127.0.0.1:$port/bad|$PATH|cs_CZ.aff||cs_CZ.aff|cs_CZ.dic has SHA-256"
  "missing file|http://127.0.0.1:$port/none|$PATH||||could not download"
  "unreachable server|http://127.0.0.1:$closed_port/good|$PATH||||could not download"
  "already installed|http://127.0.0.1:$closed_port/good|$PATH|$both||$both|"
)
if [ -e "$no_shasum_bin/sha256sum" ]; then
  cases+=("matching files, sha256sum|$good_url|$no_shasum_bin||$both||")
fi

for entry in "${cases[@]}"; do
  IFS='|' read -r case_name url path before installed kept warning <<<"$entry"
  case_dir=$work/case-${case_name//[^a-z]/_}
  target=$case_dir/Spelling
  mkdir -p "$target" "$case_dir/tmp"
  for name in $before; do echo "placed before" >"$target/$name"; done
  # The function runs under errexit as in tools/deps.sh: the line after it
  # must be reached whatever happened.
  set +e
  ZORVEK_TEST_DICTIONARY_URL=$url ZORVEK_TEST_SPELLING_DIR=$target PATH=$path \
    TMPDIR=$case_dir/tmp \
    bash -c 'set -euo pipefail; . "$1/czech_dictionary.sh"; install_czech_dictionary; echo went on' \
    _ "$tools_dir" >"$case_dir/out" 2>"$case_dir/err"
  status=$?
  set -e
  [ "$status" -eq 0 ] || fail "exit status $status; stderr: $(cat "$case_dir/err")"
  grep -qx 'went on' "$case_dir/out" || fail "the script did not go on"
  if [ -z "$warning" ]; then
    [ -s "$case_dir/err" ] && fail "unexpected warnings: $(cat "$case_dir/err")"
  else
    grep -q "$warning" "$case_dir/err" || fail "no warning with '$warning': $(cat "$case_dir/err")"
  fi
  after=$(cd "$target" && ls)
  # shellcheck disable=SC2086 # the lists split into names
  wanted=$(printf '%s\n' $installed $kept | sort -u | sed '/^$/d')
  [ "$after" = "$wanted" ] || fail "files after: '$after', expected '$wanted'"
  for name in $installed; do
    cmp -s "$target/$name" "$work/served/good/$name" || fail "$name is not the served file"
  done
  for name in $kept; do
    grep -qx 'placed before' "$target/$name" || fail "$name was replaced"
  done
  [ -z "$(ls -A "$case_dir/tmp")" ] || fail "temporary files left: $(ls -A "$case_dir/tmp")"
done

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "all dictionary download cases passed"

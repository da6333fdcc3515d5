#!/usr/bin/env bash
# The runner's command line: a bad --server is a bad option (2); a script that is a directory and
# a data directory that cannot be written end the run with 1 and a message; a server address
# without its trailing slash is taken.
# Usage: runner_cli_test.sh HUOGUO
set -uo pipefail
huoguo=$1
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
failures=0

expect() {  # expect CODE MESSAGE-PART ARGS...
  local code=$1 part=$2
  shift 2
  local out
  out=$("$huoguo" --fast --seconds 0.1 "$@" 2>&1)
  local got=$?
  if [ "$got" != "$code" ] || ! grep -qF -- "$part" <<<"$out"; then
    echo "FAIL: huoguo $* -> exit $got, expected $code with '$part':"
    echo "$out" | tail -3
    failures=$((failures + 1))
  fi
}

mkdir -p "$work/locked" "$work/scripts"
chmod a-w "$work/locked"
for bad in "ftp://host/" "http://" "127.0.0.1:8080" "http:///x" "http://a b/"; do
  expect 2 "--server needs" --server "$bad"
done
expect 1 "it is a directory" --script "$work/scripts" --data-dir "$work/data"
if [ "$(id -u)" != 0 ]; then  # root writes anywhere
  expect 1 "cannot write to the data directory" --data-dir "$work/locked/sub"
fi
expect 1 "cannot write to the data directory" --data-dir /proc/huoguo
expect 0 "stopped after" --data-dir "$work/data" --server "http://127.0.0.1:9"
exit $((failures > 0))

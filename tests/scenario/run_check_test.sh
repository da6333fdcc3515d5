#!/usr/bin/env bash
# ./run checks the runner's options and script before it starts the local server: a bad option
# or a missing script ends it with the runner's message and code, and no server is started; good
# options start the server and run the game. The runner and the server come from the tests' build
# tree; the server is a wrapper that notes each start.
# Usage: run_check_test.sh HUOGUO DEVSERVER RUN
set -uo pipefail
huoguo=$1 devserver=$2 run=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

mkdir -p "$work/build/app" "$work/build/devserver" "$work/xdg"
ln -s "$huoguo" "$work/build/app/huoguo"
cat >"$work/build/devserver/devserver" <<WRAPPER
#!/usr/bin/env bash
echo started >>"$work/server-starts"
exec "$devserver" "\$@"
WRAPPER
chmod +x "$work/build/devserver/devserver"

expect() {  # expect CODE MESSAGE-PART SERVER-STARTS ARGS...
  local code=$1 part=$2 starts=$3
  shift 3
  rm -f "$work/server-starts"
  local out
  out=$(cd "$work" && HUOGUO_RUN_BUILD="$work/build" XDG_DATA_HOME="$work/xdg" "$run" "$@" 2>&1)
  local got=$?
  local started=0
  [ -f "$work/server-starts" ] && started=$(wc -l <"$work/server-starts")
  if [ "$got" != "$code" ] || ! grep -qF -- "$part" <<<"$out" || [ "$started" != "$starts" ]; then
    echo "FAIL: ./run $* -> exit $got, server started $started times; expected $code, $starts, with '$part':"
    echo "$out" | tail -3
    failures=$((failures + 1))
  fi
}

printf 'wait 0.2\njump\n' >"$work/bad.txt"
expect 2 "huoguo: unknown option '--bogus'" 0 --fast --bogus
expect 2 "huoguo: --server needs" 0 --server ftp://host/
expect 1 "huoguo:" 0 --fast --script missing.txt
expect 1 "bad.txt: line 2" 0 --fast --script bad.txt
expect 0 "local server on 127.0.0.1:" 1 --fast --seconds 0.2 --data-dir game
exit $((failures > 0))

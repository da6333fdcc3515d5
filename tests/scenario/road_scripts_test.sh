#!/usr/bin/env bash
# The scripts the README names for the map's screens (mail and friends, the market, recharge with
# its payment, the events with a festival running) run to their end as ./run runs them, on a
# fresh data directory and local server each.
# Usage: road_scripts_test.sh HUOGUO DEVSERVER SCRIPTS_DIR
set -euo pipefail
huoguo=$1 devserver=$2 scripts=$3
work=$(mktemp -d)
server=""
trap '[ -n "$server" ] && kill "$server" 2>/dev/null; rm -rf "$work"' EXIT
. "$(dirname "$0")/seeded_run.sh"
pay_secret="$work/pay-secret"
(umask 077 && head -c 16 /dev/urandom | od -An -tx1 | tr -d ' \n' >"$pay_secret")

failed=0
for name in mail_friends market recharge events; do
  server_extra=()
  [ "$name" = events ] && server_extra=(--festival)
  status=0
  seeded_run "$work/$name" 7 "$scripts/$name.txt" || status=$?
  if ((status != 0)); then
    echo "$name: the run ended with $status" >&2
    grep -E '^huoguo:' "$work/$name/err.txt" >&2 || tail -5 "$work/$name/err.txt" >&2
    failed=1
  else
    echo "$name: ran to its end"
  fi
done
exit "$failed"

#!/usr/bin/env bash
# A seeded fast run replays: the same seed and script on a fresh data directory and a fresh local
# server (its clock starting at a fixed instant and following the run's simulated time, as ./run
# starts it, its draws seeded) print the same dumps twice.
# Usage: replay_test.sh HUOGUO DEVSERVER SCRIPT
set -euo pipefail
huoguo=$1 devserver=$2 script=$3
work=$(mktemp -d)
server=""
trap '[ -n "$server" ] && kill "$server" 2>/dev/null; rm -rf "$work"' EXIT

. "$(dirname "$0")/seeded_run.sh"

run_once() {
  local dir="$work/$1"
  seeded_run "$dir" 7 "$script"
  sed -n '/^--- dump at/,$p' "$dir/out.txt" | grep -v '^\[' >"$dir/dumps.txt"
}

run_once first
run_once second
[ -s "$work/first/dumps.txt" ] || { echo "the script printed no dump" >&2; exit 1; }
diff "$work/first/dumps.txt" "$work/second/dumps.txt"
grep -q 'AtlasLabel_jinbi_" text="[1-9]' "$work/first/dumps.txt" || { echo "no coins taken in the level" >&2; exit 1; }
echo "replayed: $(wc -l <"$work/first/dumps.txt") dump lines alike"

#!/usr/bin/env bash
# The new player's script, run as ./run runs a seeded script (a fresh data directory, a fresh
# local server on a free port whose clock follows the run's and whose draws take its seed), on a
# seed of its own each time: it ends cleanly with level 30 open on the map (the frontier the
# script reaches, every level before it won), and every guide it met printed "finished" and
# none ended early.
# Usage: new_player_test.sh HUOGUO DEVSERVER SCRIPT
set -euo pipefail
huoguo=$1 devserver=$2 script=$3
seed=${NEW_PLAYER_SEED:-$((RANDOM % 1000 + 1))}
work=$(mktemp -d)
server=""
trap '[ -n "$server" ] && kill "$server" 2>/dev/null; rm -rf "$work"' EXIT
echo "seed $seed"

. "$(dirname "$0")/seeded_run.sh"
status=0
seeded_run "$work" "$seed" "$script" || status=$?
if ((status != 0)); then
  echo "the run ended with $status:" >&2
  grep -E '^huoguo:|guide' "$work/err.txt" | tail -20 >&2
  exit 1
fi

# The frontier, from the last dump: the map's first locked level marker is the one after it.
last_dump=$(awk '/^--- dump at/ { text = "" } { text = text $0 "\n" } END { printf "%s", text }' "$work/out.txt")
first_locked=$(echo "$last_dump" | sed -n 's/^ *Button "gk_\([0-9]*\)".*guanka_suo.*/\1/p' | head -1)
[ "$first_locked" = 31 ] || { echo "the script reaches frontier $((first_locked - 1)), not 30" >&2; exit 1; }

# On the way: the sign-in page shown signed, the item shop's purchase said bought.
grep -q 'Button "Button_qiandao_0" text="已签到"' "$work/out.txt" || { echo "the sign-in page never showed the day signed" >&2; exit 1; }
grep -q 'Label text="购买成功"' "$work/out.txt" || { echo "the item shop never said the purchase was made" >&2; exit 1; }

started=$(sed -n 's/^\[info\] guide \([0-9]*\) step 1$/\1/p' "$work/err.txt" | sort -u)
finished=$(sed -n 's/^\[info\] guide \([0-9]*\) finished$/\1/p' "$work/err.txt" | sort -u)
[ -n "$started" ] || { echo "no guide ran" >&2; exit 1; }
# The guides of the road to level 30: the level guides, the shortage guides, the page tips and
# the map guides; a guide the road no longer meets is a fault as much as one left unfinished.
road="1 2 3 5 7 1003 1006 1015 1022 10001 10002 10003 10004 10005 10006 10007 10010 10020"
if [ "$(echo $started)" != "$(echo $road | tr ' ' '\n' | sort -u | tr '\n' ' ' | sed 's/ $//')" ]; then
  echo "guides met: $(echo $started); the road's: $road" >&2
  exit 1
fi
if [ "$started" != "$finished" ]; then
  echo "guides started: $(echo $started); finished: $(echo $finished)" >&2
  exit 1
fi
if grep -E '^\[warn\] guide [0-9]+ step' "$work/err.txt" >&2; then
  echo "a guide ended early" >&2
  exit 1
fi
echo "frontier 30; guides finished: $(echo $finished)"

# Sourced by the scenario scripts: a seeded fast run of a script as ./run makes it, on a fresh
# local server whose clock starts at the game's and follows its simulated time and whose draws
# take the same seed. Needs $huoguo and $devserver set; uses and clears $server.
# seeded_run DIR SEED SCRIPT: the runner's output in DIR/out.txt and DIR/err.txt; returns the
# runner's exit code. Further server options may stand in the array $server_extra (--festival),
# and a payment side's secret file in $pay_secret (given to both, as ./run does).
seeded_run() {
  local dir=$1 seed=$2 script=$3
  mkdir -p "$dir"
  local secret=()
  [ -n "${pay_secret:-}" ] && secret=(--pay-secret "$pay_secret")
  "$devserver" --db "$dir/server.db" --now 1735689600 --seed "$seed" --follow-clock "$dir/clock" \
    "${secret[@]}" "${server_extra[@]}" 0 \
    >"$dir/server.log" 2>&1 &
  server=$!
  local port=""
  for _ in $(seq 100); do
    port=$(sed -n 's/^listening on 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$dir/server.log")
    [ -n "$port" ] && break
    sleep 0.1
  done
  [ -n "$port" ] || { echo "the local server did not start" >&2; exit 1; }
  local status=0
  "$huoguo" --fast --seed "$seed" --clock-file "$dir/clock" --data-dir "$dir/data" "${secret[@]}" \
    --server "http://127.0.0.1:$port/" --script "$script" >"$dir/out.txt" 2>"$dir/err.txt" || status=$?
  kill "$server"
  wait "$server" 2>/dev/null || true
  server=""
  return "$status"
}

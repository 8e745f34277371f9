# Sourced by the end-to-end tests, which set $client (the program) and
# define fail().
# Starts the client (stderr into LOG), waits for its 60th frame; sets $pid.
start_and_wait() {
  local log=$1
  # The client starts in the sample world (fonts, cursor, tables).
  if [ -n "${QV_SAMPLE_WORLD_TOOL:-}" ] && ! "$QV_SAMPLE_WORLD_TOOL" . >sample-world.log 2>&1; then
    fail "the sample world could not be written"; cat sample-world.log; return 1
  fi
  # At the size the walks' pixels are placed for (e2e_env.sh).
  if declare -F play_at_640x480 >/dev/null; then play_at_640x480 .; fi
  "$client" >"$log.out" 2>"$log" &
  pid=$!
  for _ in $(seq 1 600); do
    grep -q "quorvane: 60 frames run" "$log" && return 0
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  fail "$log: no 60 frames within 60 s"; cat "$log"; return 1
}

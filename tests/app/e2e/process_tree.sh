# Sourced by the end-to-end tests that start scripts/run.sh in the
# background (its pid in $run): its processes and its output.
# The pids of the children of $1 named $2.
children() {
  local f stat comm state ppid
  for f in /proc/[0-9]*/stat; do
    read -r stat 2>/dev/null <"$f" || continue
    comm=${stat#*(}; comm=${comm%)*}
    read -r state ppid _ <<<"${stat##*) }"
    if [ "$ppid" = "$1" ] && [ "$comm" = "$2" ]; then f=${f#/proc/}; echo "${f%/stat}"; fi
  done
}

# Waits up to $3 seconds (60) for $2 to show in file $1.
wait_for() {
  for _ in $(seq 1 $((${3:-60} * 10))); do grep -qa -- "$2" "$1" 2>/dev/null && return 0; sleep 0.1; done
  return 1
}

# Waits up to $1 seconds (30) for run.sh ($run) to end; sets $code.
wait_run() {
  code=timeout
  for _ in $(seq 1 $((${1:-30} * 10))); do kill -0 "$run" 2>/dev/null || break; sleep 0.1; done
  if ! kill -0 "$run" 2>/dev/null; then wait "$run"; code=$?; run=; fi
}

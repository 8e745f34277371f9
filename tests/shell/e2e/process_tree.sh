# Sourced by the end-to-end tests that start scripts/run.sh: the processes
# it started.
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

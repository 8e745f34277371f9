# Sourced first by the end-to-end tests, after they set $client: a private
# working folder (removed at exit with the client still running killed),
# private settings, frame reports, the chat and box texts on stderr, and
# fail() counting failures.
# Usage: . e2e_env.sh NAME   (the folder is /tmp/qv-NAME-XXXXXX)
work=$(mktemp -d "/tmp/qv-$1-XXXXXX")
pid=
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill -KILL "$pid" 2>/dev/null; fi
  rm -rf "$work"
}
trap cleanup EXIT
cd "$work"
export XDG_CONFIG_HOME="$work/config"
export QUORVANE_REPORT_FRAMES=1
# The chat lines and boxes the tests wait for are printed (the debug switch).
export QUORVANE_LOG_CHAT=1
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

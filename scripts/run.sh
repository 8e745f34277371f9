#!/usr/bin/env bash
# Installs what is missing, builds the client (release), writes the files of
# the small sample world that are missing with the project's own data writers,
# starts the local world's servers (qv-testserver with
# tools/testserver/local-world.txt, each on a free port of 127.0.0.1), writes
# the account server's port into the sample world's client information and
# starts the client inside the sample world. When the client exits, or Ctrl+C
# or SIGTERM ends this script, the servers stop; the script's exit code is the
# client's. Files already in the sample world are never replaced: edit them
# freely. Only the address and port of the connection displayed as
# "Local test server" are rewritten, on each run, and a damaged archive
# (data.lmf cut short, say) is kept aside as data.lmf.damaged and written
# anew. A second run while one runs in the same sample world says so and
# ends before it installs or builds anything.
#
# Options, before the client's own arguments (for tests and scripts):
#   --prebuilt DIR   run the client and tools of the build folder DIR as they
#                    are: no package install, no build
#   --world DIR      the sample world's folder (<build folder>/sample-world)
# A client information of its own (/account:NAME) or one without the local
# connection runs the client alone, with no local servers.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

say() { echo "quorvane: $*" >&2; }

build=
world=
while [ $# -gt 0 ]; do
  case "$1" in
    --prebuilt) build=$(realpath "${2:?--prebuilt needs a folder}"); shift 2 ;;
    --world) world=$(realpath -m "${2:?--world needs a folder}"); shift 2 ;;
    *) break ;;
  esac
done

prebuilt=1
if [ -z "$build" ]; then
  prebuilt=0
  build="$root/build/release"
fi
world=${world:-$build/sample-world}
client="$build/src/app/quorvane"
server="$build/tools/testserver/qv-testserver"
script="$root/tools/testserver/local-world.txt"

# One run at a time in a sample world: a second would start a second set of
# servers, rewrite the client information's port under the first and
# truncate the servers' log, and its build would replace the programs the
# first is running. So the lock is taken before anything else is done, and
# lasts as long as this script.
mkdir -p "$world"
exec 9>>"$world/.run.lock"
if ! flock -n 9; then
  other=$(cat "$world/.run.pid" 2>/dev/null || true)
  say "another run is using the sample world $world${other:+ (process $other)}: end it first${other:+ (Ctrl+C in its terminal, or kill $other)}"
  exit 1
fi
echo $$ >"$world/.run.pid"

if [ "$prebuilt" = 0 ]; then
  bash scripts/install-deps.sh 9>&-
  export CCACHE_BASEDIR="$root"
  # Objects compiled with debug information are reused by another clone of
  # the project too (the compiler cache otherwise keys them by the folder).
  export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
  export CCACHE_DIR="${CCACHE_DIR:-${HOME:-$root/build}/.cache/quorvane-ccache}"
  say "building the client, the sample-world writer and the test server (release; under ten minutes the first time on two cores, later runs rebuild what changed; the whole output goes to build/release/build.log)"
  cmake --preset release >/dev/null 9>&-
  bash scripts/quiet-build.sh build/release/build.log --preset release -j "$(nproc)" \
    --target quorvane qv-sample-world qv-testserver 9>&-
fi

say "writing the missing (and damaged) files of the sample world"
"$build/tools/sample-world/qv-sample-world" "$world" 9>&-
info="$world/data/clientinfo.xml"

# True while child $1 runs (a child that ended but is not yet waited for
# counts as ended).
alive() {
  local stat
  read -r stat 2>/dev/null <"/proc/$1/stat" || return 1
  stat=${stat##*) }
  [ "${stat%% *}" != Z ]
}
# Ends child $1: gives it $2 seconds to end by itself, then SIGTERM, five
# seconds later SIGKILL; then waits for it.
finish() {
  local pid=$1 i
  for i in $(seq 1 $(($2 * 10))); do alive "$pid" || break; sleep 0.1; done
  if alive "$pid"; then kill -TERM "$pid" 2>/dev/null || true; fi
  for i in $(seq 1 50); do alive "$pid" || break; sleep 0.1; done
  if alive "$pid"; then kill -KILL "$pid" 2>/dev/null || true; fi
  wait "$pid" 2>/dev/null || true
}

client_pid=
server_pid=
stop_all() {
  if [ -n "$client_pid" ]; then finish "$client_pid" 0; client_pid=; fi
  if [ -n "$server_pid" ]; then finish "$server_pid" 2; server_pid=; say "the local servers stopped"; fi
}
trap stop_all EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# Writes 127.0.0.1 and port $2 into every connection of client information
# $1 displayed as "Local test server", keeping the rest of the file as it is.
# Fails, changing nothing, when there is no such connection.
write_local_port() {
  perl -e '
    my ($file, $port) = @ARGV;
    open(my $in, "<", $file) or exit 1;
    my $text = do { local $/; <$in> };
    close $in;
    my $block = qr{<connection>(?:(?!</connection>).)*?</connection>}s;
    my $count = 0;
    $text =~ s{($block)}{
      my $c = $1;
      if ($c =~ m{<display>\s*Local test server\s*</display>}) {
        $count++;
        $c =~ s{<address>[^<]*</address>}{<address>127.0.0.1</address>};
        $c =~ s{<port>[^<]*</port>}{<port>$port</port>};
      }
      $c
    }ge;
    exit 1 unless $count;
    my $tmp = "$file.port-$$";
    open(my $out, ">", $tmp) or exit 1;
    print $out $text;
    close($out) or exit 1;
    chmod((stat $file)[2] & 07777, $tmp);
    rename($tmp, $file) or (unlink($tmp), exit 1);
  ' "$(realpath "$1")" "$2"
}

local_world=1
for arg in "$@"; do
  case "${arg,,}" in /account:*) local_world=0 ;; esac
done
if [ "$local_world" = 1 ] && ! grep -q '<display>[[:space:]]*Local test server[[:space:]]*</display>' "$info" 2>/dev/null; then
  say "$info names no connection \"Local test server\": the client goes where it points"
  local_world=0
fi

if [ "$local_world" = 1 ]; then
  log="$world/testserver.log"
  say "starting the local servers (their log: $log)"
  "$server" --world "$script" --seconds 86400 >"$log" 2>&1 9>&- &
  server_pid=$!
  port=
  for _ in $(seq 1 100); do
    port=$(sed -n 's/^account server listening on 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$log")
    [ -n "$port" ] || ! alive "$server_pid" || { sleep 0.1; continue; }
    break
  done
  if [ -z "$port" ]; then
    say "the local servers did not start:"; cat "$log" >&2
    exit 1
  fi
  if ! write_local_port "$info" "$port"; then
    say "cannot write the port $port into $info"
    exit 1
  fi
  account= password=
  read -r account password < <(sed -n 's/^account \([^ ]*\) password \([^ ]*\).*$/\1 \2/p' "$script") || true
  say "local world on 127.0.0.1:$port: log in as \"$account\" with the password \"$password\""
  # The world's other accounts (the second one gets a unified server's list).
  sed -n 's/^account \([^ ]*\) password \([^ ]*\).*$/\1 \2/p' "$script" | tail -n +2 |
    while read -r other otherPassword; do say "  or as \"$other\" with the password \"$otherPassword\""; done
fi

say "running in the sample world $world"
cd "$world"
"$client" "$@" 9>&- &
client_pid=$!
code=0
wait "$client_pid" || code=$?
client_pid=
exit "$code"

#!/usr/bin/env bash
# scripts/run.sh with a finished build (--prebuilt) and a private sample world
# (--world), headless (SDL's offscreen driver):
#   1. it starts the local servers, writes the account server's port into the
#      "Local test server" connection and nothing else of the client
#      information, and starts the client; when the client ends (SIGTERM, exit
#      code 0) the script ends with 0 and no server process is left;
#   2. Ctrl+C (SIGINT to the whole process group, as a terminal sends it)
#      ends the client and the servers, and the script with 130;
#   3. with /account:NAME the client runs alone: no server is started;
#   a second run.sh in the same sample world while one runs is refused with
#   a message naming the running one, and changes nothing; one that would
#   build first is refused before it installs or builds anything;
#   4. a damaged data.lmf (cut short) is kept aside and written anew, and the
#      client starts.
# A start-up beside other tests on a busy machine may take minutes: each
# run waits up to four for its first login frame.
# Usage: run_script_test.sh SOURCE-FOLDER BUILD-FOLDER
set -uo pipefail
source_dir=$(realpath "$1")
build=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
. "$here/e2e_env.sh" run
export SDL_VIDEODRIVER=offscreen QUORVANE_REPORT_FIRST_FRAME=1
set -m  # each background job in its own process group, as a terminal runs it

run=
stop_run() { [ -n "$run" ] && kill -KILL -- "-$run" 2>/dev/null; cleanup; }
trap stop_run EXIT

. "$here/process_tree.sh"

# Starts run.sh in the background with the client's arguments; its output in $1.
start_run() {
  local log=$1; shift
  bash "$source_dir/scripts/run.sh" --prebuilt "$build" --world "$work/world" "$@" >"$log" 2>&1 &
  run=$!
}

"$build/tools/sample-world/qv-sample-world" world >/dev/null || fail "the sample world could not be written"
notice_already_read world
# A user's edits: a comment and a second connection of their own.
info=world/data/clientinfo.xml
sed -i 's|</clientinfo>|  <!-- mine -->\n  <connection>\n    <display>Own server</display>\n    <address>10.1.2.3</address>\n    <port>7001</port>\n  </connection>\n</clientinfo>|' "$info"
chmod 0640 "$info"

# 1. The client ends: the script ends with it, and so do the servers.
start_run first.log
if wait_for first.log "first login frame presented" 240; then
  port=$(sed -n 's/^account server listening on 127\.0\.0\.1:\([0-9]*\)$/\1/p' world/testserver.log)
  [ -n "$port" ] || fail "no account server port in the server log"
  grep -q "log in as \"tarnguest\" with the password \"millpond\"" first.log || fail "no line naming the account"
  local_block=$(sed -n '/<display>Local test server/,/<\/connection>/p' "$info")
  echo "$local_block" | grep -q "<port>$port</port>" || fail "the local connection does not name port $port"
  grep -q "<port>7001</port>" "$info" && grep -q "<address>10.1.2.3</address>" "$info" && grep -q "<!-- mine -->" "$info" ||
    fail "the user's edits were not kept"
  [ "$(stat -c %a "$info")" = 640 ] || fail "the client information's mode changed"
  servers=$(children "$run" qv-testserver)
  [ -n "$servers" ] || fail "no server process under run.sh"
  # A second run in the same world while this one runs.
  before=$(md5sum <world/testserver.log)
  bash "$source_dir/scripts/run.sh" --prebuilt "$build" --world "$work/world" >again.log 2>&1 </dev/null
  again=$?
  [ "$again" = 1 ] || fail "a second run.sh ended with $again, not 1"
  grep -q "another run is using the sample world .*(process $run)" again.log || { fail "the refusal names no process"; cat again.log; }
  [ "$(md5sum <world/testserver.log)" = "$before" ] || fail "the second run.sh changed the servers' log"
  # One that would build first: the lock is looked at before anything else.
  timeout 60 bash "$source_dir/scripts/run.sh" --world "$work/world" >again-build.log 2>&1 </dev/null
  again=$?
  [ "$again" = 1 ] || { fail "a second run.sh that would build ended with $again, not 1"; cat again-build.log; }
  grep -q "building" again-build.log && fail "the second run.sh began to build before it looked at the lock"
  client=$(children "$run" quorvane)
  [ -n "$client" ] && kill -TERM "$client"
  wait_run
  [ "$code" = 0 ] || fail "run.sh ended with $code after the client"
  for s in $servers; do kill -0 "$s" 2>/dev/null && fail "server $s still runs"; done
  grep -q "the local servers stopped" first.log || fail "no word that the servers stopped"
else
  fail "the client presented no login frame"; cat first.log
fi
[ "$failures" = 0 ] || cat first.log

# 2. Ctrl+C in the terminal: every process of the group gets SIGINT.
start_run second.log
if wait_for second.log "first login frame presented" 240; then
  servers=$(children "$run" qv-testserver)
  client=$(children "$run" quorvane)
  kill -INT -- "-$run"
  wait_run
  [ "$code" = 130 ] || { fail "Ctrl+C: run.sh ended with $code"; cat second.log; }
  for p in $servers $client; do kill -0 "$p" 2>/dev/null && fail "Ctrl+C: process $p still runs"; done
else
  fail "the client presented no login frame (second run)"; cat second.log
fi

# 3. A client information of one's own: no local servers.
cp "$info" world/data/mine.xml
start_run third.log /account:mine.xml
if wait_for third.log "first login frame presented" 240; then
  [ -z "$(children "$run" qv-testserver)" ] || fail "/account: started local servers"
  kill -TERM "$(children "$run" quorvane)"
  wait_run
  [ "$code" = 0 ] || { fail "/account: run.sh ended with $code"; cat third.log; }
else
  fail "the client presented no login frame (third run)"; cat third.log
fi

# 4. A damaged archive: cut in half, as an interrupted copy leaves it.
truncate -s "$(($(stat -c %s world/data.lmf) / 2))" world/data.lmf
start_run fourth.log
if wait_for fourth.log "first login frame presented" 240; then
  grep -q "data.lmf anew: it was damaged" fourth.log || fail "no word that data.lmf was written anew"
  [ -f world/data.lmf.damaged ] || fail "the damaged data.lmf was not kept aside"
  kill -TERM "$(children "$run" quorvane)"
  wait_run
  [ "$code" = 0 ] || { fail "damaged archive: run.sh ended with $code"; cat fourth.log; }
else
  fail "the client presented no login frame (fourth run)"; cat fourth.log
fi

if [ "$failures" = 0 ]; then echo "passed"; exit 0; fi
echo "$failures failed"; exit 1

#!/usr/bin/env bash
# The real program logs in to the scripted account server on 127.0.0.1:
# started with the launcher's "-t:" fields and a client information that
# names the server's port, it sends 0x825 with the token, takes the server
# list of 0x69 (and leaves the account server), keeps running on the server
# list, and SIGTERM then ends it with 0.
# Usage: account_login_end_to_end_test.sh PATH-TO-quorvane PATH-TO-qv-testserver SCRIPT-FOLDER
set -uo pipefail
client=$(realpath "$1")
server=$(realpath "$2")
scripts=$(realpath "$3")
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../app/e2e/e2e_env.sh" login
server_pid=
stop_server() { [ -n "$server_pid" ] && kill -KILL "$server_pid" 2>/dev/null; cleanup; }
trap stop_server EXIT

if ! "$QV_SAMPLE_WORLD_TOOL" . >sample-world.log 2>&1; then
  echo "FAIL: the sample world could not be written"; cat sample-world.log; exit 1
fi

"$server" --account "$scripts/accept.txt" --port 0 --seconds 60 >server.out 2>server.err &
server_pid=$!
port=
for _ in $(seq 1 100); do
  port=$(sed -n 's/^account server listening on 127\.0\.0\.1:\([0-9]*\)$/\1/p' server.out)
  [ -n "$port" ] && break
  sleep 0.1
done
[ -n "$port" ] || { echo "FAIL: the account server did not start"; cat server.err; exit 1; }

# Service type 18 (the connection's language type names it) logs in with the
# launcher's token; the hidden account list takes the client straight from
# the connection choice to the launcher log-in.
cat >data/clientinfo.xml <<XML
<?xml version="1.0" encoding="UTF-8"?>
<clientinfo>
  <servicetype>france</servicetype>
  <servertype>primary</servertype>
  <hideaccountlist/>
  <connection>
    <display>Scripted account server</display>
    <address>127.0.0.1</address>
    <port>$port</port>
    <version>1</version>
    <langtype>18</langtype>
  </connection>
</clientinfo>
XML

"$client" "-t:tok-77a1" wenlow 1 tidewatch >client.out 2>client.log &
pid=$!

# The account server ends once the client has come and gone.
for _ in $(seq 1 600); do
  kill -0 "$server_pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$server_pid" 2>/dev/null; then fail "the client never left the account server"; fi
wait "$server_pid"; server_code=$?; server_pid=
cat server.out
[ "$server_code" = 0 ] || fail "account server exit code $server_code"
grep -q "^account: received 0x0825 (100 bytes)$" server.out || fail "no 0x825 of 100 bytes (92 + the token)"
grep -q "check failed" server.out && fail "the account server refused the log-in"
grep -q "^account: the client left$" server.out || fail "the client did not leave after 0x69"

# On the server list the client keeps running until it is told to stop.
sleep 1
if ! kill -0 "$pid" 2>/dev/null; then
  fail "the client ended on the server list"; cat client.log
else
  kill -TERM "$pid"
  code=timeout
  for _ in $(seq 1 300); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if ! kill -0 "$pid" 2>/dev/null; then wait "$pid"; code=$?; fi
  [ "$code" = 0 ] || { fail "SIGTERM: exit code $code"; cat client.log; }
fi
pid=
if [ "$failures" = 0 ]; then echo "passed"; exit 0; fi
echo "$failures failed"; exit 1

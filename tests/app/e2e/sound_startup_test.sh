#!/usr/bin/env bash
# The real program with sound on (SOUNDMODE 1). Run inside a private X
# server (with-xvfb.sh):
#   1. over OpenAL Soft's null output it starts, runs 60 frames and ends
#      with 0 on SIGTERM;
#   2. with no sound device at all it stops at start-up with
#      "Audio System Init Failed" and a non-zero exit code (no display is
#      used, so the message goes to the error stream instead of a box).
# Usage: sound_startup_test.sh PATH-TO-quorvane
set -uo pipefail
client=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/e2e_env.sh" sound

# The settings the set-up program would write, with sound mode 1.
mkdir -p "$XDG_CONFIG_HOME/quorvane"
cat >"$XDG_CONFIG_HOME/quorvane/settings.reg" <<'SETTINGS'
quorvane-settings 1
key "HKEY_LOCAL_MACHINE\\Software\\Lumetra Soft\\RenewSetup"
key "HKEY_LOCAL_MACHINE\\Software\\Lumetra Soft\\Quorvane"
number "SOUNDMODE" 1
number "NUMSAMPLETYPE" 1
end
SETTINGS

. "$here/start_client.sh"

# 1. The null output.
if ALSOFT_DRIVERS=null start_and_wait null.log; then
  kill -TERM "$pid"
  for _ in $(seq 1 300); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then
    fail "null output: still running 30 s after SIGTERM"
  else
    wait "$pid"
    code=$?
    [ "$code" = 0 ] || { fail "null output: exit code $code"; cat null.log; }
    ! grep -q "Audio System Init Failed" null.log || fail "null output: the sound did not start"
    echo "null output: exit $code"
  fi
fi
pid=

# 2. No device: no driver OpenAL Soft knows.
(unset DISPLAY WAYLAND_DISPLAY; ALSOFT_DRIVERS=no-such-driver SDL_VIDEODRIVER=offscreen \
  timeout 60 "$client" >nodevice.out 2>nodevice.log)
code=$?
if [ "$code" = 0 ] || [ "$code" = 124 ]; then fail "no device: exit code $code"; fi
grep -q "Audio System Init Failed" nodevice.log || { fail "no device: no message"; cat nodevice.log; }
! grep -q "60 frames run" nodevice.log || fail "no device: the client ran on"
echo "no device: exit $code"

if [ "$failures" = 0 ]; then echo "2 passed, 0 failed"; exit 0; fi
echo "$failures failed"
exit 1

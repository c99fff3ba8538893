#!/usr/bin/env bash
# zquad.exe at a Windows console under Wine. Wine gives a program a console
# only where it has a terminal, so the driver runs in a tmux pane of fixed
# size on a private tmux server, and its log comes back through a file.
# Usage: console_test.sh DRIVER ZQUAD EMULATOR...
set -u
DRIVER=$1
ZQUAD=$2
shift 2
WORK=$(mktemp -d)
SOCKET="zquad-console-$$"
trap 'tmux -L "$SOCKET" kill-server 2>/dev/null; rm -rf "$WORK"' EXIT

# Wine's drive Z: is the root of the Unix file system.
windows_path() { printf 'Z:%s' "${1//\//\\}"; }
{
  printf '%q ' "$@" "$DRIVER" "$(windows_path "$ZQUAD")" "$(windows_path "$WORK/log")"
  printf '>%q 2>&1\necho $? >%q\n' "$WORK/output" "$WORK/status"
} >"$WORK/run"
tmux -L "$SOCKET" -f /dev/null new-session -d -x 80 -y 25 "bash $WORK/run"

for _ in $(seq 1 1200); do
  [ -s "$WORK/status" ] && break
  sleep 0.1
done
cat "$WORK/log" 2>/dev/null
if [ ! -s "$WORK/status" ]; then
  echo "FAIL: the driver did not finish" >&2
  exit 1
fi
status=$(cat "$WORK/status")
[ "$status" = 0 ] || { echo "FAIL: the driver ended with status $status" >&2; cat "$WORK/output" >&2; }
exit "$status"

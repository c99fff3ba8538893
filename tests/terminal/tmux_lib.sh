# Helpers for driving zquad in a real terminal: a detached tmux session of
# fixed size on a server socket of its own, typed at with send-keys and read with
# capture-pane. Sourced by the terminal tests.

ZQUAD=${ZQUAD:?path of the zquad binary}
WORK=$(mktemp -d)
FAILURES=0
CASES=0
SOCKET=

# The glyphs zquad echoes for control bytes need a UTF-8 terminal; the
# environment the tests run in may name no locale at all.
export LANG=C.UTF-8 LC_ALL=C.UTF-8

tm() { tmux -u -S "$SOCKET" -f /dev/null "$@"; }

# Every case gets a server of its own, so that none waits for the last one to go.
new_server() {
  [ -n "$SOCKET" ] && tm kill-server 2>/dev/null
  CASES=$((CASES + 1))
  SOCKET="$WORK/tmux-$CASES"
}

cleanup() {
  local n
  for n in $(seq 1 "$CASES"); do tmux -S "$WORK/tmux-$n" kill-server 2>/dev/null; done
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $CASE: $*" >&2
  FAILURES=$((FAILURES + 1))
}

# Starts zquad in a fresh session, from a shell that records the terminal's
# settings before and after it and its exit status.
# A second argument sets the environment zquad runs in (LC_ALL=C, say), a
# third its redirections; a fourth, a tmux option set before zquad starts
# (window-style bg=white, say). Every byte the pane receives is kept in
# $WORK/pane.
start_zquad() {
  CASE=$1
  new_server
  rm -f "$WORK"/before "$WORK"/after "$WORK"/status "$WORK"/pane "$WORK"/go
  tm new-session -d -x 100 -y 40 \
    "while [ ! -e $WORK/go ]; do sleep 0.02; done; stty -g > $WORK/before; ${2:-} $ZQUAD ${3:-}; echo \$? > $WORK/status; stty -g > $WORK/after; echo zquad-ended; sleep 600"
  [ -n "${4:-}" ] && tm set-option -g ${4}
  tm pipe-pane -o "cat >> $WORK/pane"
  touch "$WORK/go"
  wait_for "  a ?" || fail "no prompt for a"
}

# Bytes straight to the pane, as a terminal's keyboard sends them.
send_bytes() { tm send-keys -H "$@"; }
pane_tty() { tm display-message -p '#{pane_tty}'; }

screen() { tm capture-pane -p; }
coloured_screen() { tm capture-pane -p -e; }

# Waits up to 5 s for a text to appear on the screen.
wait_for() {
  local i
  for i in $(seq 1 100); do
    screen | grep -qF -- "$1" && return 0
    sleep 0.05
  done
  return 1
}

wait_for_file() {
  local i
  for i in $(seq 1 100); do
    [ -s "$1" ] && return 0
    sleep 0.05
  done
  return 1
}

# Types text literally (a leading "-" included), then optional key names.
type_text() { tm send-keys -l -- "$1"; }
press() { tm send-keys "$@"; }
# After ESC the next key must come later than the 100 ms that would make it Alt with that key.
press_escape() {
  tm send-keys Escape
  sleep 0.3
}

enter_equation() {
  type_text "$1"; press Enter; wait_for "  b ?" || fail "no prompt for b"
  type_text "$2"; press Enter; wait_for "  c ?" || fail "no prompt for c"
  type_text "$3"; press Enter; wait_for "ENTER ESC" || fail "no final prompt"
}

expect_line() {
  screen | grep -qxF -- "$1" || fail "no line \"$1\" on the screen: $(screen | grep -v '^$' | tail -n 12)"
}

expect_status() {
  wait_for_file "$WORK/status" || { fail "zquad did not end"; return; }
  [ "$(cat "$WORK/status")" = "$1" ] || fail "status $(cat "$WORK/status"), expected $1"
}

expect_terminal_restored() {
  wait_for_file "$WORK/after" || { fail "no settings after zquad"; return; }
  cmp -s "$WORK/before" "$WORK/after" || fail "stty -g differs: $(cat "$WORK/before") / $(cat "$WORK/after")"
}

zquad_pid() { pgrep -P "$(tm display-message -p '#{pane_pid}')" -x "$(basename "$ZQUAD")"; }

finish() {
  if [ "$FAILURES" -eq 0 ]; then
    echo "all terminal cases passed"
    exit 0
  fi
  echo "$FAILURES terminal check(s) failed" >&2
  exit 1
}

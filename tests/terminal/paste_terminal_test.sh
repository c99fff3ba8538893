#!/usr/bin/env bash
# Pastes in a real terminal (tmux, whose paste-buffer -p brackets a paste only
# where the program has asked for it, and sends each LF as CR): bracketed
# paste on while keys are read and off after every way out, and each paste
# giving the table the same text gives when piped. Then the question for the
# background passed on by a tmux with allow-passthrough on.
set -u
ZQUAD=$1
. "$(dirname "$0")/tmux_lib.sh"

# The text as printf's %b reads it, pasted as a terminal pastes it.
paste_text() {
  printf '%b' "$1" >"$WORK/paste"
  tm load-buffer "$WORK/paste"
  tm paste-buffer -p -d
}
# The table without its line column: typed and pasted keys come from no line.
piped_table() { printf '%b' "$1" | "$ZQUAD" --format tsv 2>/dev/null | sed 's/\t[0-9]*$//'; }
expect_table_of() {
  wait_for_file "$WORK/table" || { fail "no table"; return; }
  [ "$(sed 's/\t$//' "$WORK/table")" = "$(piped_table "$1")" ] ||
    fail "table: $(cat -A "$WORK/table") / piped: $(piped_table "$1" | cat -A)"
}
# The changes of the paste mode that reached the terminal, h for on and l
# for off, once the pane has had the last of them.
paste_modes() {
  local i
  for i in $(seq 1 20); do
    [ "$(grep -ao $'\e\\[?2004[hl]' "$WORK/pane" | cut -c8 | tr -d '\n')" = "${1:-}" ] && break
    sleep 0.05
  done
  grep -ao $'\e\\[?2004[hl]' "$WORK/pane" | cut -c8 | tr -d '\n'
}
expect_paste_modes() { [ "$(paste_modes "$1")" = "$1" ] || fail "$2: $(paste_modes "$1")"; }

start_zquad "a paste at the final prompt solves what was pasted" "" "--format tsv > $WORK/table"
expect_paste_modes h "bracketed paste not on while keys are read"
enter_equation 1 0 -1
paste_text '1\n-3\n2\n'
wait_for "z1 = 1, z2 = 2" || fail "the pasted equation was not solved: $(screen | grep -v '^$' | tail -n 5)"
expect_line "  a ? 1"
expect_line "  b ? -3"
press_escape
expect_status 0
expect_terminal_restored
expect_table_of '1\n0\n-1\n\n1\n-3\n2\n'
expect_paste_modes hl "bracketed paste not off at the end"

start_zquad "CR LF line ends, pasted as CR CR, end one line each" "" "--format tsv > $WORK/table"
paste_text '1\r\n-3\r\n2\r\n'
wait_for "ENTER ESC" || fail "not solved: $(screen | grep -v '^$' | tail -n 5)"
expect_line "  b ? -3"
expect_line "  c ? 2"
sleep 0.2
screen | grep -qF "Please, enter" && [ "$(screen | grep -c '  a ?')" = 1 ] || fail "a new equation began"
press_escape
expect_status 0
expect_table_of '1\r\n-3\r\n2\r\n'

start_zquad "a paste of two equations gives both" "" "--format tsv > $WORK/table"
paste_text '1\n-3\n2\n\n1\n2\n1\n'
wait_for "z = -1" || fail "the second equation was not solved"
press_escape
expect_status 0
expect_table_of '1\n-3\n2\n\n1\n2\n1\n'

start_zquad "an ESC in a paste is text: it ends neither the paste nor zquad" "" "--format tsv > $WORK/table"
paste_text '1\n-3\e-3\n2\n'
wait_for "z1 = 1, z2 = 2" || fail "not solved: $(screen | grep -v '^$' | tail -n 5)"
press_escape
expect_status 0
expect_table_of '1\n-3\e-3\n2\n'

# Every way out turns bracketed paste off. A stop turns it off too; in the
# pane's orphaned process group the kernel discards the stop, and it is on
# again at once.
for signal in TERM INT HUP QUIT; do
  start_zquad "an ending signal turns bracketed paste off (SIG$signal)"
  kill -"$signal" "$(zquad_pid)"
  wait_for_file "$WORK/status" || fail "zquad did not end"
  expect_paste_modes hl "bracketed paste left on"
  expect_terminal_restored
done

start_zquad "a stop turns bracketed paste off, and zquad takes it again"
kill -TSTP "$(zquad_pid)"
expect_paste_modes hlh "bracketed paste not off and on again"
paste_text '1\n2\n1\n'
wait_for "z = -1" || fail "the paste after the stop was not solved"
press_escape
expect_status 0
expect_paste_modes hlhl "bracketed paste left on"

start_zquad "a terminal without bracketed paste is not asked for it" "TERM=vt100"
grep -qaF $'\e[?2004' "$WORK/pane" && fail "bracketed paste asked of a vt100"
press_escape

# tmux inside tmux: the inner one, with allow-passthrough on, passes the
# question on to the outer one, which answers with its window's background
# (white): the colours readable on white.
CASE="the question passed on by tmux with allow-passthrough on"
new_server
printf 'set -g allow-passthrough on\n' >"$WORK/inner.conf"
inner() { tmux -u -S "$WORK/inner" -f "$WORK/inner.conf" "$@"; }
rm -f "$WORK/go"
tm new-session -d -x 100 -y 40 "while [ ! -e $WORK/go ]; do sleep 0.02; done; tmux -u -S $WORK/inner -f $WORK/inner.conf new-session '$ZQUAD; sleep 600'"
tm set-option -g window-style bg=colour231
touch "$WORK/go"
for _ in $(seq 1 100); do inner capture-pane -p 2>/dev/null | grep -qF "  a ?" && break; sleep 0.05; done
inner send-keys 1 Enter 2 Enter 1 Enter
sleep 0.5
inner capture-pane -p -e | grep -qF $'\e[38;5;28mz = -1' || fail "root not in the green readable on white: $(inner capture-pane -p -e | grep -F 'z = -1' | od -c | head -n 3)"
inner kill-server 2>/dev/null

finish

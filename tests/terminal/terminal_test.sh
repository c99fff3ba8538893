#!/usr/bin/env bash
# zquad in a real terminal (tmux): screens, colours, editing keys, the ways
# out, and the terminal's settings given back every time.
set -u
ZQUAD=$1
. "$(dirname "$0")/tmux_lib.sh"

expected_screen() {
  cat <<'SCREEN'
Second degree complex equations in one variable
===============================================

Solving equations of the form az^2 + bz + c = 0,
where z is a complex variable and a, b, c are complex coefficients.

Please, enter the equation coefficients:
  a ? 1
  b ? -3
  c ? 2

Delta = 1
The equation has two solutions: z1 = 1, z2 = 2

ENTER ESC to terminate the program, any other key for new equation
SCREEN
}

start_zquad "the screen for 1, -3, 2 and ESC at the final prompt"
enter_equation 1 -3 2
diff <(expected_screen) <(screen | head -n 15) >/dev/null || fail "screen differs: $(diff <(expected_screen) <(screen | head -n 15))"
coloured=$(coloured_screen)
# tmux does not answer OSC 11 for its default background, nor pass the
# question on with allow-passthrough off: with no background known, the
# terminal's own foreground in bold.
grep -qF $'\e[1mSecond degree complex equations in one variable' <<<"$coloured" || fail "title not bold"
grep -qF $'Solving equations of the form \e[1maz^2 + bz + c = 0\e[0m\e[39m\e[49m,' <<<"$coloured" || fail "formula line colours"
grep -qF $'The equation has two solutions: \e[1mz1 = 1, z2 = 2' <<<"$coloured" || fail "roots not bold"
grep -qF $'\e[0m\e[39m\e[49mENTER ESC to terminate' <<<"$coloured" || fail "final prompt not in the ordinary colour"
[ "$(tm display-message -p '#{cursor_x},#{cursor_y}')" = "67,14" ] || fail "cursor not after the final prompt"
press_escape
expect_status 0
expect_terminal_restored
# The last screen stays; the shell goes on on a line of its own, in its own colour.
screen | head -n 15 | diff <(expected_screen) - >/dev/null || fail "the last screen did not stay"
[ "$(screen | sed -n 16p)" = "zquad-ended" ] || fail "the shell's line did not start on a line of its own: $(screen | sed -n 15,16p)"
grep -qE $'^(\e\\[(0|39)m)?zquad-ended' <<<"$(coloured_screen | sed -n 16p)" || fail "colour not reset for the shell: $(coloured_screen | sed -n 16p | od -c | head -3)"

start_zquad "Backspace, arrow keys and ESC while typing"
type_text 12; press BSpace; press Enter            # a = 1
wait_for "  b ?" || fail "no prompt for b"
type_text 99; press_escape; type_text -4; press Left; type_text 3; press Enter   # b = -3
wait_for "  c ?" || fail "no prompt for c"
type_text 21; press Home; type_text 3; press End; press BSpace; press Home; press Right; press BSpace; press End
press BSpace; type_text 2; press Enter             # c: 31 -> 3 -> 2
wait_for "ENTER ESC" || fail "no final prompt"
expect_line "  a ? 1"
expect_line "  b ? -3"
expect_line "  c ? 2"
expect_line "The equation has two solutions: z1 = 1, z2 = 2"
press Left                                          # an arrow key starts exactly one new pass
wait_for "Please, enter" || fail "no new pass after an arrow key"
screen | grep -qF "Delta" && fail "the screen was not cleared"
expect_line "  a ?"
type_text 1; press Enter; wait_for "  b ?" || fail "the arrow's second code leaked into the entry"
type_text 2; press Enter; type_text 1; press Enter
wait_for "ENTER ESC" || fail "no final prompt"
expect_line "The equation has one (double) solution: z = -1"
press M-]                                           # Alt+] gives 0, 27: the end, as ESC
expect_status 0
expect_terminal_restored

start_zquad "Ctrl+C is a key, not a signal"
press C-c; type_text 5; press Enter
wait_for "  a ?" || fail "no prompt"
sleep 0.2
[ -e "$WORK/status" ] && fail "Ctrl+C ended zquad"
expect_line "  a ? ♥5"                              # refused: the control byte shows as its glyph
press_escape; press Enter; type_text 1; press Enter
wait_for "a ? 1" || fail "no entry after the refusal"

start_zquad "a terminal without UTF-8 gets question marks for control bytes" LC_ALL=C
press C-c; type_text 5
wait_for "  a ? ?5" || fail "echo in a C locale: $(screen | grep 'a ?')"

for signal in TERM INT HUP QUIT; do
  start_zquad "SIG$signal during an entry"
  type_text 12
  wait_for "a ? 12" || fail "no echo"
  kill -"$signal" "$(zquad_pid)"
  case $signal in TERM) n=143 ;; INT) n=130 ;; HUP) n=129 ;; QUIT) n=131 ;; esac
  expect_status "$n"
  expect_terminal_restored
done

# With SIGHUP ignored the closed terminal is seen as the end of its input.
CASE="a hang-up as the end of the terminal's input"
new_server
tm new-session -d -x 100 -y 40 "sh -c 'trap \"\" HUP; $ZQUAD; echo \$? > $WORK/hangup'"
wait_for "  a ?" || fail "no prompt"
tm kill-server
wait_for_file "$WORK/hangup" || fail "zquad did not end when the terminal closed"
[ "$(cat "$WORK/hangup" 2>/dev/null)" = 129 ] || fail "status $(cat "$WORK/hangup" 2>/dev/null), expected 129"

CASE="keys from a pipe, output to the terminal"
new_server
tm new-session -d -x 100 -y 40 "printf '1\\n-3\\n2\\n\\n1\\n2\\n1\\n' | $ZQUAD; echo \$? > $WORK/piped; sleep 600"
wait_for_file "$WORK/piped" || fail "zquad did not end at the end of its input"
[ "$(cat "$WORK/piped" 2>/dev/null)" = 0 ] || fail "status $(cat "$WORK/piped" 2>/dev/null)"
# No clearing between passes: both stay readable, in their colours.
[ "$(screen | grep -c '^Second degree')" = 2 ] || fail "a pass was cleared away: $(screen | head -n 5)"
expect_line "The equation has two solutions: z1 = 1, z2 = 2"
expect_line "The equation has one (double) solution: z = -1"
grep -qF $'\e[1mz = -1' <<<"$(coloured_screen)" || fail "no colours on the terminal"

finish

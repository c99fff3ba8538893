#!/usr/bin/env bash
# Operands and --batch with standard output a real terminal (tmux): the
# entries and results in the dialogue's colours, no colour under NO_COLOR
# and no escape sequence at all under TERM=dumb, and the terminal's settings
# as they were, for zquad takes no keys.
set -u
ZQUAD=$1
. "$(dirname "$0")/tmux_lib.sh"

# The lines of one equation as the dialogue shows them.
expect_equation() {
  local line
  for line in "  a ? $1" "  b ? $2" "  c ? $3" "$4" "$5"; do expect_line "$line"; done
}

start_zquad "operands at a terminal" "" "1 -3 2 1 2 1"
expect_status 0
expect_terminal_restored
expect_equation 1 -3 2 "Delta = 1" "The equation has two solutions: z1 = 1, z2 = 2"
expect_equation 1 2 1 "Delta = 0" "The equation has one (double) solution: z = -1"
# The roots in their colour, the rest in the terminal's own, as in the
# dialogue; without keys no background is asked for: the terminal's own
# foreground in bold.
coloured_screen | grep -qF $'solutions: \e[1mz1 = 1, z2 = 2' || fail "roots not in their colour: $(coloured_screen | grep -F 'z1 = 1' | od -c | head -n 4)"
coloured_screen | grep -qF $'  a ? 1' || fail "entry line: $(coloured_screen | grep -F 'a ?' | head -n 1 | od -c | head -n 3)"
grep -qF $'\e[?1049h' "$WORK/pane" && fail "the alternate screen was taken"

printf '1 -3 2\n# a comment\n\n1 x 2\ni 0 1\n' >"$WORK/equations"
start_zquad "--batch from a file, at a terminal" "" "--batch < $WORK/equations 2> $WORK/err"
expect_status 1
expect_terminal_restored
expect_equation 1 -3 2 "Delta = 1" "The equation has two solutions: z1 = 1, z2 = 2"
expect_equation i 0 1 "Delta = -4i" "The equation has two solutions: z1 = 0.7071068+0.7071068i, z2 = -0.7071068-0.7071068i"
screen | grep -qF '  b ? x' && fail "the refused line is shown"
[ "$(cat "$WORK/err")" = "zquad: line 4: b is not a coefficient: x" ] || fail "warning: $(cat "$WORK/err")"

start_zquad "NO_COLOR at a terminal" "NO_COLOR=1" "1 -3 2"
expect_status 0
expect_equation 1 -3 2 "Delta = 1" "The equation has two solutions: z1 = 1, z2 = 2"
LC_ALL=C grep -qaP '\e\[[0-9;]*m' "$WORK/pane" && fail "a colour under NO_COLOR: $(od -c "$WORK/pane" | head -n 5)"

start_zquad "TERM=dumb at a terminal" "TERM=dumb" "1 2 1"
expect_status 0
expect_equation 1 2 1 "Delta = 0" "The equation has one (double) solution: z = -1"
# The shell's own lines around zquad hold none either: the file holds zquad's bytes.
LC_ALL=C grep -qa $'\e' "$WORK/pane" && fail "an escape sequence under TERM=dumb: $(od -c "$WORK/pane" | head -n 5)"

finish

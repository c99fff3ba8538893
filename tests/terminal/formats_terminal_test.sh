#!/usr/bin/env bash
# --format tsv and json with keys from a real terminal (tmux): the dialogue is
# shown on the terminal; the data lines go to standard output, and when that
# is the terminal itself they follow the last screen once zquad has ended.
set -u
ZQUAD=$1
. "$(dirname "$0")/tmux_lib.sh"

start_zquad "--format tsv > file: the dialogue on the terminal, the table in the file" "" "--format tsv > $WORK/table"
enter_equation 1 -3 2
expect_line "The equation has two solutions: z1 = 1, z2 = 2"
press Enter
wait_for "  a ?" || fail "no second pass"
enter_equation 1,5 0 -6
press_escape
expect_status 0
expect_terminal_restored
# Keys typed at a terminal come from no input line: the line field is empty.
[ "$(cat "$WORK/table")" = "a	b	c	delta	solutions	z1	z2	line
1	-3	2	1	2	1	2	
1,5	0	-6	36	2	-2	2	" ] || fail "table: $(cat -A "$WORK/table")"

start_zquad "--format json at the terminal: the lines follow the last screen" "" "--format json"
enter_equation 1 2 1
expect_line "The equation has one (double) solution: z = -1"
screen | grep -qF '"solutions"' && fail "a data line inside the dialogue"
press Enter
wait_for "  a ?" || fail "no second pass"
enter_equation i 0 1
press_escape
expect_status 0
expect_terminal_restored
wait_for "zquad-ended" || fail "the shell did not go on"
# The last screen stays; below its final prompt, the lines in input order and
# starting at the left column, then the shell.
after=$(tm capture-pane -p -J | sed -n '/^ENTER ESC/,/zquad-ended/p')
expected='ENTER ESC to terminate the program, any other key for new equation
{"a":"1","b":"2","c":"1","delta":"0","solutions":1,"z1":"-1","z2":"-1","line":null}
{"a":"i","b":"0","c":"1","delta":"-4i","solutions":2,"z1":"0.7071068+0.7071068i","z2":"-0.7071068-0.7071068i","line":null}
zquad-ended'
[ "$(sed 's/ *$//' <<<"$after")" = "$expected" ] || fail "after the last screen: $after"

# Standard output closed: the terminal opened for the dialogue must not take
# its place, so the closed output is reported as any failed write is.
start_zquad "standard output closed: the transcript cannot be written" "" ">&- 2>$WORK/err"
expect_status 1
[ "$(cat "$WORK/err")" = "zquad: cannot write the results: Bad file descriptor" ] || fail "message: $(cat "$WORK/err")"
expect_terminal_restored

start_zquad "standard output closed: the JSON line cannot be written" "" "--format json >&- 2>$WORK/err"
enter_equation 1 -3 2
expect_status 1
[ "$(cat "$WORK/err")" = "zquad: cannot write the results: Bad file descriptor" ] || fail "message: $(cat "$WORK/err")"
screen | grep -qF '"solutions"' && fail "the data line reached the terminal"
expect_terminal_restored

finish


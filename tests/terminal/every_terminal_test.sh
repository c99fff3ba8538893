#!/usr/bin/env bash
# zquad in a real terminal (tmux) at what differs from one terminal to the
# next: pasted text, rxvt's keys, answers that come late, keys typed before
# zquad starts, narrow, plain and short windows, and the ways out.
set -u
ZQUAD=$1
. "$(dirname "$0")/tmux_lib.sh"

# The line of the screen and its history (wrapped rows joined) that begins
# with a text, the last one.
joined_line() { tm capture-pane -p -J -S -300 | grep -F -- "$1" | tail -n 1 | sed 's/ *$//'; }
# The a column of the table zquad wrote.
solved_a() { sed -n 2p "$WORK/table" | cut -f1; }
digits() { local n=$1 i s=; for ((i = 1; i <= n; i++)); do s+=$((i % 10)); done; echo "$s"; }

start_zquad "a paste of a whole equation, in one write, is shown at once"
send_bytes 1b 5b 32 30 30 7e 31 0d 2d 33 0d 32 0d 1b 5b 32 30 31 7e
wait_for "ENTER ESC" || fail "the result was not shown: $(screen | grep -v '^$' | tail -n 3)"
expect_line "The equation has two solutions: z1 = 1, z2 = 2"
press_escape
expect_status 0

start_zquad "rxvt's Alt with arrows and function keys, Shift and Ctrl with Home, End, Delete"
type_text 12
send_bytes 1b 1b 5b 44; send_bytes 1b 1b 5b 31 32 7e; send_bytes 1b 1b 4f 41     # Alt+Left, Alt+F2, Alt+Up
send_bytes 1b 5b 37 24; send_bytes 1b 5b 38 24; send_bytes 1b 5b 33 24          # Shift+Home, End, Delete
send_bytes 1b 5b 37 5e; send_bytes 1b 5b 38 40; send_bytes 1b 5b 63             # Ctrl+Home, Ctrl+Shift+End, Shift+Right
type_text 3; press Enter
wait_for "  b ?" || fail "no prompt for b"
expect_line "  a ? 123"

start_zquad "reports that come late are no keys; Alt+] and Alt+P are keys, and the keys after them count"
send_bytes 1b 5b 3f 31 3b 32 63                   # the attributes, late
send_bytes 1b 5b 49 1b 5b 3c 30 3b 31 32 3b 35 4d  # focus and mouse reports
send_bytes 1b 5d 35 0d 2d 33 0d 32 0d             # Alt+], then 5 Enter -3 Enter 2 Enter in one write
wait_for "ENTER ESC" || fail "the keys after Alt+] were lost: $(screen | grep -v '^$' | tail -n 4)"
expect_line "  a ? 5"
expect_line "  b ? -3"
expect_line "  c ? 2"
press Enter
wait_for "  a ?" || fail "no second pass"
send_bytes 1b 50 31 0d 30 0d 2d 31 0d             # Alt+P, then 1 Enter 0 Enter -1 Enter
wait_for "ENTER ESC" || fail "the keys after Alt+P were lost"
expect_line "The equation has two solutions: z1 = -1, z2 = 1"
send_bytes 1b 5d                                  # Alt+] at the final prompt ends as ESC does
expect_status 0

CASE="keys typed before zquad takes the terminal: Enter is Enter"
new_server
rm -f "$WORK"/status "$WORK"/go
tm new-session -d -x 100 -y 40 "while [ ! -e $WORK/go ]; do sleep 0.02; done; $ZQUAD; echo \$? > $WORK/status; sleep 600"
sleep 0.2
type_text 1; press Enter; type_text -3; press Enter; type_text 2; press Enter
sleep 0.2
touch "$WORK/go"
wait_for "ENTER ESC" || fail "not solved: $(screen | grep -v '^$' | tail -n 5)"
expect_line "The equation has two solutions: z1 = 1, z2 = 2"
press_escape
expect_status 0

# The PC's 123456, Home, 9, End, Left three times, 7 is 923756.
for width in 1 3 5 7; do
  start_zquad "a window of $width columns" "" "--format tsv > $WORK/table"
  tm resize-window -x "$width"
  sleep 0.3
  type_text 123456; press Home; type_text 9; press End; press Left; press Left; press Left; type_text 7
  sleep 0.3
  [ "$(joined_line '  a ? ')" = "  a ? 923756" ] || fail "entry shown: $(tm capture-pane -p -J | grep -v '^$' | tail -n 3)"
  press Enter; type_text 0; press Enter; type_text 0; press Enter
  tm resize-window -x 100
  wait_for "ENTER ESC" || fail "no final prompt"
  press_escape
  expect_status 0
  [ "$(solved_a)" = 923756 ] || fail "solved $(solved_a)"
done

start_zquad "TERM=dumb at 20 columns: every move up is a fresh copy" "TERM=dumb" "--format tsv > $WORK/table"
tm resize-window -x 20
sleep 0.3
entry=$(digits 26)
type_text "$entry"; press Home; type_text 9; press End; press BSpace; type_text 8
entry=9${entry:1:24}8
sleep 0.3
[ "$(joined_line '  a ? ')" = "  a ? $entry" ] || fail "last copy: $(tm capture-pane -p | grep -v '^$' | tail -n 4)"
press Enter; type_text 0; press Enter; type_text 0; press Enter
wait_for "ENTER ESC" || fail "no final prompt"
press_escape
expect_status 0
[ "$(solved_a)" = "$entry" ] || fail "solved $(solved_a), shown $entry"

for size in "20 10" "80 3"; do
  set -- $size
  start_zquad "an entry taller than the window ($1x$2)" "" "--format tsv > $WORK/table"
  tm resize-window -x "$1" -y "$2"
  sleep 0.3
  entry=$(digits 254)
  type_text "$entry"; press Home; type_text 4
  sleep 0.3
  [ "$(screen | head -n 1)" = "$(echo "  a ? 4${entry:1}" | cut -c 1-"$1")" ] ||
    fail "after Home and 4 the top row is: $(screen | head -n 1)"
  press End; press Enter
  entry=4${entry:1}
  type_text 0; press Enter; type_text 0; press Enter
  tm resize-window -x 100 -y 40
  wait_for "ENTER ESC" || fail "no final prompt"
  press_escape
  expect_status 0
  [ "$(solved_a)" = "$entry" ] || fail "solved $(solved_a)"
  # The entry fills its last row exactly: the next prompt follows on the row below.
  [ "$(joined_line '  a ? ' | cut -c 1-260)" = "  a ? $entry" ] || fail "last copy on the screen: $(joined_line '  a ? ')"
done

start_zquad "resized to the final prompt's 67 columns, then ESC"
enter_equation 1 -3 2
tm resize-window -x 67
sleep 0.3
press_escape
expect_status 0
wait_for "zquad-ended" || fail "the shell did not go on"
screen | grep -qx "zquad-ended" || fail "the shell's line shares a row: $(screen | grep -v '^$' | tail -n 3)"

CASE="the terminal closed with 12 half typed"
new_server
tm new-session -d -x 100 -y 40 "sh -c 'trap \"\" HUP; $ZQUAD --format tsv > $WORK/table; echo \$? > $WORK/hangup'"
wait_for "  a ?" || fail "no prompt"
type_text 12
wait_for "a ? 12" || fail "no echo"
tm kill-server
wait_for_file "$WORK/hangup" || fail "zquad did not end when the terminal closed"
[ "$(cat "$WORK/hangup" 2>/dev/null)" = 129 ] || fail "status $(cat "$WORK/hangup" 2>/dev/null), expected 129"
[ "$(wc -l < "$WORK/table")" = 1 ] || fail "an equation was taken: $(cat "$WORK/table")"

finish

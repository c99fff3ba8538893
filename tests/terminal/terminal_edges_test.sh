#!/usr/bin/env bash
# zquad at a real terminal (tmux) where terminals differ: resizing, stopping
# and continuing, signals, colours by background, redirected output, and keys
# whose bytes arrive slowly.
set -u
ZQUAD=$1
# terminfo: the build reads the terminal's description; ecma: it has no
# terminfo library and gives every terminal the ECMA-48 sequences.
DESCRIPTIONS=${2:-terminfo}
. "$(dirname "$0")/tmux_lib.sh"

# The line of the screen (wrapped rows joined) that begins with a text.
joined_line() { tm capture-pane -p -J | grep -F -- "$1" | tail -n 1; }

start_zquad "a resize in mid-entry, then editing"
type_text 1; press Enter; wait_for "  b ?" || fail "no prompt for b"
type_text 12345678901234567890; wait_for "67890" || fail "no echo"
tm resize-window -x 12
sleep 0.3
press BSpace; press BSpace; press BSpace; press Home; type_text 9
sleep 0.3
[ "$(joined_line '  b ? ' | sed 's/ *$//')" = "  b ? 92345678901234567" ] || fail "entry after the resize: $(tm capture-pane -p -J | tail -n 8)"
press Enter; type_text 0; press Enter
wait_for "ENTER ESC" || fail "no final prompt"
tm resize-window -x 100
sleep 0.2
# 92345678901234567 is the double 92345678901234560: the entry, solved.
tm capture-pane -p -J | grep -qF "z1 = -92345678901234560, z2 = 0" || fail "not solved with the entry shown: $(tm capture-pane -p -J | grep 'z1')"

for signal in USR1 ALRM; do
  start_zquad "SIG$signal gives the terminal back"
  type_text 12; wait_for "a ? 12" || fail "no echo"
  kill -"$signal" "$(zquad_pid)"
  case $signal in USR1) n=138 ;; ALRM) n=142 ;; esac
  expect_status "$n"
  expect_terminal_restored
done

start_zquad "SIGTSTP from outside, then SIGCONT"
type_text 12; wait_for "a ? 12" || fail "no echo"
kill -TSTP "$(zquad_pid)"
sleep 0.3
stty -a -F "$(pane_tty)" | grep -qw icanon || fail "the terminal was not given back while stopped"
kill -CONT "$(zquad_pid)"
sleep 0.3
stty -a -F "$(pane_tty)" | grep -qw -- -icanon || fail "raw mode not taken again"
press BSpace; type_text 5; press Enter
wait_for "  b ?" || fail "no prompt for b after continuing"
tm capture-pane -p | grep -qxF "  a ? 15" || fail "entry after continuing: $(screen | grep 'a ?')"
press_escape; type_text 0; press Enter; type_text 0; press Enter
wait_for "ENTER ESC" || fail "no final prompt"
press_escape
expect_status 0
expect_terminal_restored

# zquad as the pane's own process is an orphaned process group, in which
# the kernel discards a stop: the terminal must stay raw.
CASE="SIGTSTP where no stop can happen"
new_server
tm new-session -d -x 100 -y 40 "$ZQUAD"
wait_for "  a ?" || fail "no prompt for a"
type_text 12; wait_for "a ? 12" || fail "no echo"
kill -TSTP "$(tm display-message -p '#{pane_pid}')"
sleep 0.3
stty -a -F "$(pane_tty)" | grep -qw -- -icanon || fail "line mode left on after a discarded stop"
press BSpace; type_text 7; press Enter
wait_for "  b ?" || fail "no prompt for b"
tm capture-pane -p | grep -qxF "  a ? 17" || fail "entry after the discarded stop: $(screen | grep 'a ?')"

start_zquad "standard output to a file: the dialogue on the terminal, the transcript in the file" "" "> $WORK/transcript"
enter_equation 1 -3 2
expect_line "The equation has two solutions: z1 = 1, z2 = 2"
grep -qF $'\e[1mSecond degree' <<<"$(coloured_screen)" || fail "the terminal's dialogue has no colours"
press_escape
expect_status 0
expect_terminal_restored
printf '1\n-3\n2\n\e' | "$ZQUAD" > "$WORK/piped" 2>/dev/null
cmp -s "$WORK/transcript" "$WORK/piped" || fail "transcript differs from the piped one: $(diff "$WORK/piped" "$WORK/transcript" | head -5)"

start_zquad "NO_COLOR writes no colour" "NO_COLOR=1"
enter_equation 1 2 1
press_escape
expect_status 0
grep -qaE $'\e\\[[0-9;]*m' "$WORK/pane" && fail "SGR with NO_COLOR: $(grep -aoE $'\e\\[[0-9;]*m' "$WORK/pane" | head -3 | od -c | head -2)"
expect_line "The equation has one (double) solution: z = -1"

start_zquad "TERM=dumb writes no escape sequence" "TERM=dumb"
enter_equation 1 2 1
press_escape
expect_status 0
grep -qa $'\e' "$WORK/pane" && fail "escape sequences with TERM=dumb: $(grep -ao $'\e.\{1,6\}' "$WORK/pane" | head -3 | od -c | head -2)"
expect_line "The equation has one (double) solution: z = -1"

# tmux answers OSC 11 with the window's background: each colour is the
# brightest shade of its hue with a contrast of 4.5:1 against it, or black
# where none has it (tmux's white, colour 7, is #c0c0c0).
for case in "colour231 38;5;130 38;5;28" "colour254 38;5;94 38;5;22" "colour16 93 92" "white 38;5;16 38;5;16"; do
  set -- $case
  start_zquad "the background $1 gives its readable colours" "" "" "window-style bg=$1"
  enter_equation 1 2 1
  grep -qF $'\e['"$2"'mSecond degree' <<<"$(coloured_screen)" || fail "title not in $2: $(coloured_screen | head -n 1 | od -c | head -2)"
  grep -qF $'\e['"$3"'mz = -1' <<<"$(coloured_screen)" || fail "root not in $3"
  press_escape
done

if [ "$DESCRIPTIONS" = terminfo ]; then
  start_zquad "8 colours (TERM=screen): bright as bold" "TERM=screen" "" "window-style bg=colour16"
  enter_equation 1 2 1
  grep -qF $'\e[1m\e[33mSecond degree' <<<"$(coloured_screen)" || fail "title not bold yellow: $(coloured_screen | head -n 1 | od -c | head -3)"
  grep -qF $'\e[1m\e[32mz = -1' <<<"$(coloured_screen)" || fail "root not bold green"
  grep -qaF $'38;5' "$WORK/pane" && fail "256-colour sequences at an 8-colour terminal"
  press_escape

  start_zquad "no colours in the description (TERM=vt100): no colour, and no question for the background" "TERM=vt100"
  enter_equation 1 2 1
  grep -qaE $'\e\\[[0-9;]*m' "$WORK/pane" && fail "SGR at a terminal without colours"
  grep -qaF $'\e]11' "$WORK/pane" && fail "OSC 11 asked of a terminal without colours"
  expect_line "The equation has one (double) solution: z = -1"
  press_escape
  expect_status 0

  # Not files: setupterm would wait for a writer of the FIFO without end.
  mkdir -p "$WORK/terminfo/f/folder"
  rm -f "$WORK/terminfo/f/fifo"
  mkfifo "$WORK/terminfo/f/fifo"
  for entry in fifo folder; do
    start_zquad "a terminfo entry that is a $entry: the ECMA-48 sequences" \
      "TERMINFO=$WORK/terminfo TERM=$entry timeout --foreground 20" "" "window-style bg=colour16"
    enter_equation 1 2 1
    grep -qF $'\e[93mSecond degree' <<<"$(coloured_screen)" || fail "title not bright yellow"
    expect_line "The equation has one (double) solution: z = -1"
    press_escape
    expect_status 0
  done
else
  start_zquad "without terminfo TERM=screen gets the ECMA-48 sequences" "TERM=screen" "" "window-style bg=colour16"
  enter_equation 1 2 1
  grep -qF $'\e[93mSecond degree' <<<"$(coloured_screen)" || fail "title not bright yellow"
  grep -qF $'\e[92mz = -1' <<<"$(coloured_screen)" || fail "root not bright green"
  press_escape
fi

start_zquad "Alt+Enter, pasted-text markers and a slow arrow leave the entry intact"
type_text 1; press Enter; wait_for "  b ?" || fail "no prompt for b"
type_text 13; press M-Enter                               # Alt+Enter: ignored
send_bytes 1b 5b 32 30 30 7e; send_bytes 1b 5b 32 30 31 7e  # the markers of pasted text
send_bytes 1b; sleep 0.06; send_bytes 5b; sleep 0.06; send_bytes 44   # Left, its bytes 60 ms apart
type_text 2; press Enter
wait_for "  c ?" || fail "no prompt for c"
expect_line "  b ? 12"
type_text 0; press Enter
wait_for "ENTER ESC" || fail "no final prompt"
expect_line "Delta = 144"
send_bytes 1b 5b 32 30 31 7e                              # a marker at the final prompt is no key
sleep 0.3
expect_line "Delta = 144"
press_escape
expect_status 0

finish

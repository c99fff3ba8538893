#!/usr/bin/env bash
# The layering check on scratch copies of the source tree: it passes on the
# tree as it is, fails on each include planted against a rule, naming the
# file, and lets through the includes the rules allow.
set -u
ROOT=$1
CHECK=$ROOT/scripts/check-layers
. "$(dirname "$0")/../checks.sh"


fresh_copy() {
  rm -rf "$WORK/tree"
  mkdir -p "$WORK/tree"
  cp -R "$ROOT/complex" "$ROOT/numtext" "$ROOT/console" "$ROOT/app" "$WORK/tree/"
}

# Appends the include to the file in a fresh copy (creating the file and its
# folder if need be) and runs the check; sets STATUS and MESSAGES.
plant() {
  local file=$1 include=$2
  fresh_copy
  mkdir -p "$(dirname "$WORK/tree/$file")"
  printf '%s\n' "$include" >>"$WORK/tree/$file"
  bash "$CHECK" "$WORK/tree" >/dev/null 2>"$WORK/messages"
  STATUS=$?
  MESSAGES=$(cat "$WORK/messages")
}

fresh_copy
bash "$CHECK" "$WORK/tree" >/dev/null 2>"$WORK/messages" ||
  fail "the unchanged tree is refused: $(cat "$WORK/messages")"

# file | planted include: each breaks a rule.
while IFS='|' read -r file include; do
  plant "$file" "$include"
  [ "$STATUS" -ne 0 ] || fail "$include in $file passed the check"
  [[ $MESSAGES == *"$file:"* ]] || fail "$include in $file: the messages do not name the file: $MESSAGES"
done <<'CASES'
numtext/format.cpp|#include "console/console.h"
complex/complex.cpp|#include "numtext/format.h"
complex/solver.h|#include "console/dialogue.h"
console/dialogue.cpp|#include "app/usage_text.h"
numtext/parse.cpp|#include "app/usage_text.h"
complex/solver.cpp|#include <unistd.h>
numtext/entry.cpp|#include <sys/types.h>
numtext/real_text.h|  #  include <poll.h>
console/dialogue.cpp|#include <termios.h>
console/line_editor.h|#include <windows.h>
console/console.h|#include <signal.h>
console/stream/planted.cpp|#include <fcntl.h>
console/stream/planted.h|#include <io.h>
console/stream/stream_keys.cpp|#include "console/terminal/terminal_keys.h"
console/dialogue.cpp|#include "console/windows/console_keys.h"
console/line_editor.cpp|#include "console/terminal/terminal_screen.h"
console/terminal/signals.cpp|#include "console/windows/console_state.h"
console/windows/console_keys.cpp|#include "console/terminal/terminal_keys.h"
console/terminal/planted.cpp|#include "console/io/windows/reader_gone.h"
console/line_editor.cpp|#include "console/stream/stream_screen.h"
console/dialogue.cpp|#include "console/io/output_buffer.h"
console/console.cpp|#include "console/session/open_console.h"
console/stream/stream_screen.cpp|#include "console/session/sessions.h"
console/io/output_buffer.cpp|#include "console/stream/stream_screen.h"
console/io/output_buffer.cpp|#include <unistd.h>
console/io/posix/descriptors.cpp|#include "console/io/windows/reader_gone.h"
console/session/sessions.cpp|#include "console/terminal/terminal_screen.h"
console/session/sessions.cpp|#include <unistd.h>
console/stream/planted.cpp|#include "../terminal/terminal_keys.h"
complex/complex.h|#include <gtest/gtest.h>
numtext/format.cpp|#include "format.h
numtext/format.cpp|#include PLATFORM_HEADER
numtext/format.cpp|#include "nowhere.h"
CASES

# file | planted include: each is allowed.
while IFS='|' read -r file include; do
  plant "$file" "$include"
  [ "$STATUS" -eq 0 ] || fail "$include in $file was refused: $MESSAGES"
done <<'CASES'
numtext/format.cpp|#include "complex/solver.h"
numtext/format.cpp|#include "fixed_text.h"
console/dialogue.cpp|#include "numtext/entry.h"
console/dialogue.cpp|#include "complex/complex.h"
console/line_editor.cpp|#include <csignal>
complex/complex.cpp|#include <bit>
console/terminal/planted.cpp|#include <termios.h>
console/terminal/planted.cpp|#include <sys/ioctl.h>
console/windows/planted.cpp|#include <windows.h>
console/terminal/planted.cpp|#include "console/stream/stream_keys.h"
console/terminal/planted.cpp|#include "console/io/output_buffer.h"
console/terminal/planted.cpp|#include "console/session/open_console.h"
console/windows/planted.cpp|#include "console/io/windows/reader_gone.h"
console/stream/planted.cpp|#include "console/io/output_buffer.h"
console/session/planted.cpp|#include "console/stream/stream_keys.h"
console/io/posix/planted.cpp|#include <poll.h>
app/planted.cpp|#include <unistd.h>
app/planted.cpp|#include "console/dialogue.h"
app/planted.cpp|#include "numtext/format.h"
numtext/format.cpp|// #include <unistd.h>
CASES

# Without the layers there is nothing to pass.
mkdir -p "$WORK/empty"
bash "$CHECK" "$WORK/empty" >/dev/null 2>&1 && fail "a folder without the layers passed the check"

[ "$FAILURES" -gt 0 ] || echo "layering check: every planted include judged as expected"
finish_checks "layering"

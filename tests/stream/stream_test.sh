#!/usr/bin/env bash
# zquad with its keys from a file or pipe and its output to a file or pipe:
# transcripts, exit statuses and messages, and the command-line options.
set -u
ZQUAD=$1
# Windows has no SIGPIPE to ignore: a reader that goes away ends zquad as an
# unignored SIGPIPE does (status 141).
PLATFORM=${2:-posix}
. "$(dirname "$0")/../checks.sh"


# Runs zquad on the given input; sets OUT, ERR and STATUS.
run() {
  printf '%b' "$1" | "$ZQUAD" >"$WORK/out" 2>"$WORK/err"
  STATUS=$?
  OUT=$(cat "$WORK/out"; echo x)
  OUT=${OUT%x}
  ERR=$(cat "$WORK/err")
}

expect_status() { [ "$STATUS" = "$1" ] || fail "status $STATUS, expected $1"; }
expect_no_error() { [ -z "$ERR" ] || fail "unexpected message: $ERR"; }

header() {
  cat <<'TEXT'
Second degree complex equations in one variable
===============================================

Solving equations of the form az^2 + bz + c = 0,
where z is a complex variable and a, b, c are complex coefficients.

Please, enter the equation coefficients:
TEXT
}
prompt='ENTER ESC to terminate the program, any other key for new equation '

CASE="a file of several equations"
run '1\n-3\n2\n\n1\n2\n1\n\ni\n0\n1\n'
expected=$(
  header
  printf '  a ? 1\n  b ? -3\n  c ? 2\n\nDelta = 1\nThe equation has two solutions: z1 = 1, z2 = 2\n\n%s\n' "$prompt"
  header
  printf '  a ? 1\n  b ? 2\n  c ? 1\n\nDelta = 0\nThe equation has one (double) solution: z = -1\n\n%s\n' "$prompt"
  header
  printf '  a ? i\n  b ? 0\n  c ? 1\n\nDelta = -4i\n'
  printf 'The equation has two solutions: z1 = 0.7071068+0.7071068i, z2 = -0.7071068-0.7071068i\n\n%s\n' "$prompt"
  echo x
)
[ "$OUT" = "${expected%x}" ] || fail "transcript differs: $(diff <(printf '%s' "${expected%x}") "$WORK/out")"
expect_status 0
expect_no_error
grep -q $'\e' "$WORK/out" && fail "escape sequences in the output"

CASE="CR LF and CR line ends read as LF does"
run '1\r\n-3\r\n2\r\n'
lf=$OUT
run '1\r-3\r2\r'
[ "$OUT" = "$lf" ] || fail "CR input differs"
run '1\n-3\n2\n'
[ "$OUT" = "$lf" ] || fail "CR LF input differs"

CASE="byte 26 is a key like any other, not the end of the input"
run '1\n-3\x1a\n2\n'
expected=$(
  header
  printf '  a ? 1\n  b ? -3\n  c ? 2\n\nDelta = 1\nThe equation has two solutions: z1 = 1, z2 = 2\n\n%s\n' "$prompt"
  echo x
)
[ "$OUT" = "${expected%x}" ] || fail "transcript differs: $(diff <(printf '%s' "${expected%x}") "$WORK/out")"
[ "$ERR" = "zquad: line 2: entry changed to -3 while it was typed" ] || fail "warning: $ERR"
expect_status 1

CASE="refused entries are asked for again, and named"
run 'x\n0\n1.5+2.5i\n2\n\n\n'
for line in '  a ? x' '  a ? 0' '  a ? 1.5+2.5i' '  a ? 2' '  b ? ' '  c ? ' 'Delta = 0' 'The equation has one (double) solution: z = 0'; do
  grep -qxF -- "$line" "$WORK/out" || fail "no line \"$line\""
done
expect_status 1
[ "$ERR" = "zquad: line 1: a is not a coefficient: x
zquad: line 2: a must not be 0
zquad: line 3: a is not a coefficient: 1.5+2.5i" ] || fail "warnings: $ERR"

CASE="the input ends after a is accepted"
run '1\n-3\n'
expect_status 1
[ "$ERR" = "zquad: input ended before the equation was complete" ] || fail "message: $ERR"
tail -c 1 "$WORK/out" | od -An -c | grep -q '\\n' || fail "output does not end with a line end"

CASE="the input ends in empty lines after a complete equation"
run '1\n-3\n2\n\n\n\n\n'
expect_status 0
expect_no_error

CASE="the input ends before a, after refused attempts"
run '1\n-3\n2\n\nx\n0\n'
expect_status 1
[ "$ERR" = "zquad: line 5: a is not a coefficient: x
zquad: line 6: a must not be 0" ] || fail "warnings: $ERR"

CASE="a last line without its line end is entered"
run '1\n-3\n2'
expect_status 0
grep -qxF 'The equation has two solutions: z1 = 1, z2 = 2' "$WORK/out" || fail "no result"

CASE="ESC at the final prompt ends, even with more input"
run '1\n-3\n2\n\e1\n2\n1\n'
expect_status 0
[ "$(grep -c 'Second degree' "$WORK/out")" = 1 ] || fail "more than one pass"

CASE="ESC inside an entry clears it; the transcript shows the entry as kept"
run '99\e3\n0\n0\n'
grep -qxF '  a ? 3' "$WORK/out" || fail "entry line: $(grep 'a ?' "$WORK/out" | od -c | head -3)"
grep -qxF 'The equation has one (double) solution: z = 0' "$WORK/out" || fail "a was not 3"
[ "$ERR" = "zquad: line 1: entry changed to 3 while it was typed" ] || fail "warning: $ERR"
expect_status 1

CASE="a Delta beyond the double range is left out, the roots shown"
run "1\n1$(printf '0%.0s' $(seq 1 160))\n1\n"
grep -qxF "The equation has two solutions: z1 = -1$(printf '0%.0s' $(seq 1 160)), z2 = 0" "$WORK/out" ||
  fail "roots: $(grep 'The equation' "$WORK/out")"
grep -q '^Delta' "$WORK/out" && fail "Delta shown"
grep -q 'out of range' "$WORK/out" && fail "out of range"
expect_status 0

# Where the textbook arithmetic left its range or cancelled, the true roots'
# texts: an underflowed modulus of Delta, z^2 - 3z + 2 times 10^80, a square
# root that divided by zero, roots 1e89 and 1e-78, Delta cancelling by 2,900,
# roots 56 apart in size.
CASE="the true roots at every magnitude"
z() { printf '0%.0s' $(seq 1 "$1"); }
run "1\n0.$(z 161)316\n0.$(z 162)25i\n\n0,0000000000011\n0.$(z 161)316\n0.$(z 162)25i\n\n1$(z 80)\n-3$(z 80)\n2$(z 80)\n\n\
1\n0\n0.$(z 170)1i\n\n0,0000000000011\n12$(z 76)\n1\n\n100\n-7481800000\n140039219197760000\n\n\
4\n-5240231372.384\n118010280044542045.087932\n"
expected="The equation has one (double) solution: z = 0
The equation has one (double) solution: z = 0
The equation has two solutions: z1 = 1, z2 = 2
The equation has one (double) solution: z = 0
The equation has two solutions: z1 = -10909090909090909$(z 73), z2 = 0
The equation has two solutions: z1 = 37409000-979240i, z2 = 37409000+979240i
The equation has two solutions: z1 = 22921084.187, z2 = 1287136758.909"
[ "$(grep '^The equation' "$WORK/out")" = "$expected" ] ||
  fail "roots differ: $(diff <(echo "$expected") <(grep '^The equation' "$WORK/out"))"
[ "$(grep -c '^Delta = ' "$WORK/out")" = 7 ] || fail "a Delta line missing"
expect_status 0

CASE="the largest root a typed equation can have, in every format"
b=$(printf '9%.0s' $(seq 1 254))
root="-90909090909090907$(z 249)"
run "0,0000000000011\n$b\n1\n"
grep -qxF "The equation has two solutions: z1 = $root, z2 = 0" "$WORK/out" || fail "roots: $(grep 'The equation' "$WORK/out")"
grep -q '^Delta' "$WORK/out" && fail "Delta shown"
tsv=$(printf '0,0000000000011\n%s\n1\n' "$b" | "$ZQUAD" --format tsv)
[ "$tsv" = "$(printf 'a\tb\tc\tdelta\tsolutions\tz1\tz2\tline\n0,0000000000011\t%s\t1\t\t2\t%s\t0\t1' "$b" "$root")" ] ||
  fail "TSV: $tsv"

CASE="a reader that goes away ends zquad by SIGPIPE"
# Whole equations, so that nothing but the closed pipe could give a message.
yes $'1\n-3\n2\n' 2>/dev/null | head -c 100000 | "$ZQUAD" 2>"$WORK/err" | head -n 1 >/dev/null
[ "${PIPESTATUS[2]}" = 141 ] || fail "status ${PIPESTATUS[2]}, expected 141"

if [ "$PLATFORM" != windows ]; then
  CASE="a closed pipe with SIGPIPE ignored ends at once, named"
  start=$(date +%s%N)
  (trap '' PIPE; yes '' 2>/dev/null | timeout 10 "$ZQUAD" 2>"$WORK/err" | head -n 1 >/dev/null; echo "${PIPESTATUS[1]}" > "$WORK/status")
  elapsed=$(( ($(date +%s%N) - start) / 1000000 ))
  [ "$(cat "$WORK/status")" = 1 ] || fail "status $(cat "$WORK/status"), expected 1"
  grep -qxF "zquad: cannot write the results: Broken pipe" "$WORK/err" || fail "message: $(tail -n 2 "$WORK/err")"
  [ "$elapsed" -lt 1000 ] || fail "took $elapsed ms to end"
fi

if [ "$PLATFORM" != windows ]; then
  CASE="a signal at a random moment leaves whole lines, each the serial run's"
  python3 "$(dirname "$0")/signal_records.py" "$ZQUAD" "$WORK" --seed 35 --runs 300 >"$WORK/signals" ||
    fail "$(grep -m 5 FAIL "$WORK/signals"; tail -n 1 "$WORK/signals")"

  # Cut at the limit, the file is taken back to its last line end, whether
  # SIGXFSZ ends zquad or, ignored, lets the write fail.
  yes '1 -3 2' 2>/dev/null | head -n 100000 >"$WORK/many"
  for format in transcript tsv json; do
    "$ZQUAD" --batch --format "$format" <"$WORK/many" >"$WORK/serial"
    for xfsz in default ignored; do
      CASE="a file-size limit in the midst of a line ($format, SIGXFSZ $xfsz)"
      (
        [ "$xfsz" = ignored ] && trap '' XFSZ
        ulimit -f 100
        "$ZQUAD" --batch --format "$format" <"$WORK/many" >"$WORK/out" 2>"$WORK/err"
      ) 2>/dev/null
      STATUS=$?
      [ "$xfsz" = default ] && expect_status 153 || expect_status 1
      size=$(wc -c <"$WORK/out")
      [ "$size" -gt 90000 ] && [ "$size" -le 102400 ] || fail "$size bytes written"
      head -c "$size" "$WORK/serial" | cmp -s - "$WORK/out" || fail "not the serial run's start"
      [ "$(tail -c 1 "$WORK/out" | od -An -c | tr -d ' ')" = '\n' ] || fail "ends within a line"
      [ "$xfsz" = ignored ] && { [ "$(cat "$WORK/err")" = "zquad: cannot write the results: File too large" ] ||
        fail "message: $(cat "$WORK/err")"; }
    done
  done
fi

for target in results help version; do
  CASE="a full disk ($target to /dev/full)"
  case $target in
    results) printf '1\n-3\n2\n' | "$ZQUAD" >/dev/full 2>"$WORK/err" ;;
    help) "$ZQUAD" --help >/dev/full 2>"$WORK/err" ;;
    version) "$ZQUAD" --version >/dev/full 2>"$WORK/err" ;;
  esac
  STATUS=$?
  expect_status 1
  [ "$(cat "$WORK/err")" = "zquad: cannot write the results: No space left on device" ] || fail "message: $(cat "$WORK/err")"
done

CASE="a non-blocking output read slowly loses nothing"
read -r count STATUS rest <<<"$(python3 "$(dirname "$0")/nonblocking.py" "$ZQUAD" output 10000)"
[ "$count" = 10000 ] || fail "$count of 10000 results"
expect_status 0

CASE="a non-blocking input fed slowly loses nothing"
read -r count STATUS rest <<<"$(python3 "$(dirname "$0")/nonblocking.py" "$ZQUAD" input 200)"
[ "$count" = 200 ] || fail "$count of 200 results"
expect_status 0

CASE="a directory as standard input"
"$ZQUAD" < / >"$WORK/out" 2>"$WORK/err"
STATUS=$?
expect_status 1
# Wine reports a directory read as EINVAL.
case $PLATFORM in
  windows) grep -qx 'zquad: cannot read the input: .*' "$WORK/err" || fail "message: $(cat "$WORK/err")" ;;
  *) [ "$(cat "$WORK/err")" = "zquad: cannot read the input: Is a directory" ] || fail "message: $(cat "$WORK/err")" ;;
esac

# Each input: the entry lines of the transcript, the warnings and the status.
warnings_case() {
  CASE=$1
  run "$2"
  local lines
  lines=$(grep -E '^  [abc] \?' "$WORK/out" | tr '\n' '|')
  [ "$lines" = "$3" ] || fail "entry lines: $lines"
  [ "$ERR" = "$(printf '%b' "$4")" ] || fail "warnings: $ERR"
  expect_status "$5"
}
long=$(printf '7%.0s' $(seq 1 300))
kept=${long:0:254}
warnings_case "a clean file" '1\n-3\n2\n\n1\n2\n1\n' \
  '  a ? 1|  b ? -3|  c ? 2|  a ? 1|  b ? 2|  c ? 1|' '' 0
warnings_case "a malformed b" '1\nx\n2\n3\n' \
  '  a ? 1|  b ? x|  b ? 2|  c ? 3|' 'zquad: line 2: b is not a coefficient: x' 1
warnings_case "a zero a" '0\n1\n2\n3\n' \
  '  a ? 0|  a ? 1|  b ? 2|  c ? 3|' 'zquad: line 1: a must not be 0' 1
warnings_case "a 300-byte entry" "1\n$long\n0\n" \
  "  a ? 1|  b ? $kept|  c ? 0|" "zquad: line 2: entry changed to $kept while it was typed" 1
warnings_case "an entry with a NUL" '1\n1\00002\n0\n' \
  '  a ? 1|  b ? 12|  c ? 0|' 'zquad: line 2: entry changed to 12 while it was typed' 1
warnings_case "Backspace editing in a line" '1\n12\b3\n0\n' \
  '  a ? 1|  b ? 13|  c ? 0|' 'zquad: line 2: entry changed to 13 while it was typed' 1
warnings_case "a control byte refused, shown as its glyph" '1\n1\t2\n0\n0\n' \
  '  a ? 1|  b ? 1○2|  b ? 0|  c ? 0|' 'zquad: line 2: b is not a coefficient: 1○2' 1
warnings_case "a missing empty line between equations" '1\n-3\n2\n1\n2\n1\n\n' \
  '  a ? 1|  b ? -3|  c ? 2|  a ? 2|  b ? 1|  c ? |' 'zquad: line 4: expected an empty line between equations' 1
warnings_case "CR CR LF line ends" '1\r\r\n-3\r\r\n2\r\r\n' \
  '  a ? 1|  b ? |  c ? -3|  a ? 2|  b ? |  c ? |' 'zquad: input ended before the equation was complete' 1
warnings_case "a last line without its line end, emptied by ESC" '1\n-3\n2\n\nab\e' \
  '  a ? 1|  b ? -3|  c ? 2|  a ? |' 'zquad: line 5: entry cleared while it was typed' 1
# An entry the editor empties is named once, for that alone: not also as a
# zero a, which no one typed.
warnings_case "a line of ESC alone" '\e\n1\n-3\n2\n' \
  '  a ? |  a ? 1|  b ? -3|  c ? 2|' 'zquad: line 1: entry cleared while it was typed' 1
warnings_case "a line of a NUL alone" '\0\n1\n-3\n2\n' \
  '  a ? |  a ? 1|  b ? -3|  c ? 2|' 'zquad: line 1: entry cleared while it was typed' 1
warnings_case "a b of Ctrl+Z alone, taken as 0" '1\n\x1a\n-4\n' \
  '  a ? 1|  b ? |  c ? -4|' 'zquad: line 2: entry cleared while it was typed' 1
warnings_case "a file that ends in Ctrl+Z after its last equation" '1\n-3\n2\n\n\x1a' \
  '  a ? 1|  b ? -3|  c ? 2|  a ? |' 'zquad: line 5: entry cleared while it was typed' 1
warnings_case "a b typed and erased by Backspace" '1\n5\b\n-4\n' \
  '  a ? 1|  b ? |  c ? -4|' 'zquad: line 2: entry cleared while it was typed' 1
# In lines that end in LF (or CR LF), a CR alone is named on its own line.
warnings_case "a stray CR at the start of a line" '1\n\r-3\n2\n' \
  '  a ? 1|  b ? |  c ? -3|  a ? |' 'zquad: line 2: stray CR read as a line end\nzquad: line 4: expected an empty line between equations' 1
warnings_case "a stray CR inside a line" '1\n-3\r2\n' \
  '  a ? 1|  b ? -3|  c ? 2|' 'zquad: line 2: stray CR read as a line end' 1
warnings_case "a stray CR among CR LF line ends" '1\r\n\r-3\r\n2\r\n' \
  '  a ? 1|  b ? |  c ? -3|  a ? |' 'zquad: line 2: stray CR read as a line end\nzquad: line 4: expected an empty line between equations' 1
warnings_case "CR line ends with an empty line: no stray CR" '1\r-3\r2\r\r1\r2\r1\r' \
  '  a ? 1|  b ? -3|  c ? 2|  a ? 1|  b ? 2|  c ? 1|' '' 0
warnings_case "a CR at the very end of LF lines" '1\n-3\n2\r' \
  '  a ? 1|  b ? -3|  c ? 2|' '' 0
# An editor's mark of the encoding, at the start of the input: UTF-8's is no
# content, and passed over.
warnings_case "a UTF-8 byte order mark" '\xef\xbb\xbf1\n-3\n2\n' \
  '  a ? 1|  b ? -3|  c ? 2|' '' 0
warnings_case "a UTF-8 byte order mark alone" '\xef\xbb\xbf' \
  '  a ? |' '' 0
warnings_case "the bytes of a byte order mark later on are an entry's" '1\n\xef\xbb\xbf-3\n-3\n2\n' \
  '  a ? 1|  b ? ∩╗┐-3|  b ? -3|  c ? 2|' 'zquad: line 2: b is not a coefficient: ∩╗┐-3' 1
warnings_case "UTF-16 little-endian input" '\xff\xfe1\x00\n\x00-\x003\x00\n\x002\x00\n\x00' \
  '  a ? |' 'zquad: line 1: UTF-16 input is not read' 1
warnings_case "UTF-16 big-endian input" '\xfe\xff\x001\x00\n' \
  '  a ? |' 'zquad: line 1: UTF-16 input is not read' 1

# The bytes that decide come in a later read than those before them.
slow_case() {
  CASE=$1
  { printf '%b' "$2"; sleep 0.3; printf '%b' "$3"; } | "$ZQUAD" >"$WORK/out" 2>"$WORK/err"
  STATUS=$?
  ERR=$(cat "$WORK/err")
  [ "$ERR" = "$(printf '%b' "$4")" ] || fail "warnings: $ERR"
  expect_status "$5"
}
slow_case "a byte order mark in two reads" '\xef' '\xbb\xbf1\n-3\n2\n' '' 0
slow_case "a UTF-16 mark in two reads" '\xff' '\xfe1\x00\n\x00' 'zquad: line 1: UTF-16 input is not read' 1
slow_case "a stray CR, the next line in a later read" '1\n\r' '-3\n2\n' \
  'zquad: line 2: stray CR read as a line end\nzquad: line 4: expected an empty line between equations' 1
slow_case "the LF of a CR LF in a later read" '1\r\n-3\r' '\n2\r\n' '' 0
slow_case "a stray CR before the answer to the final prompt" '1\n-3\n2\r' 'x\n' \
  'zquad: line 3: stray CR read as a line end\nzquad: line 4: expected an empty line between equations' 1
warnings_case "the refused line is not answered by the next one" '1\n-3\n2\n\n1\nx\n13\n1\n\n' \
  '  a ? 1|  b ? -3|  c ? 2|  a ? 1|  b ? x|  b ? 13|  c ? 1|  a ? |' 'zquad: line 6: b is not a coefficient: x' 1
grep -qxF "The equation has two solutions: z1 = -12.9226163, z2 = -0.0773837" "$WORK/out" || fail "equation 2 not solved with b = 13: $(grep 'two solutions' "$WORK/out" | tail -n 1)"

CASE="a message follows its line where both outputs share a file, and only the order differs elsewhere"
input='1\n-3\n2\n\n1\nx\n13\n1\n\n'
printf '%b' "$input" | "$ZQUAD" >"$WORK/both" 2>&1
printf '%b' "$input" | "$ZQUAD" >"$WORK/out" 2>"$WORK/err"
grep -A1 -xF '  b ? x' "$WORK/both" | tail -n 1 | grep -qxF 'zquad: line 6: b is not a coefficient: x' ||
  fail "the message does not follow its line: $(grep -A1 -xF '  b ? x' "$WORK/both")"
grep -vxF 'zquad: line 6: b is not a coefficient: x' "$WORK/both" | cmp -s - "$WORK/out" || fail "the transcript differs"
[ "$(cat "$WORK/err")" = "zquad: line 6: b is not a coefficient: x" ] || fail "message: $(cat "$WORK/err")"
# The message comes after the first equation's line: the TSV header's, then.
for format in tsv:3 json:2; do
  printf '%b' "$input" | "$ZQUAD" --format "${format%:*}" >"$WORK/both" 2>&1
  [ "$(sed -n "${format#*:}p" "$WORK/both")" = 'zquad: line 6: b is not a coefficient: x' ] ||
    fail "${format%:*}: the message does not follow the first equation: $(head -n 3 "$WORK/both")"
done

# Messages for a file or pipe of their own may be written a few at a time.
CASE="many messages apart from the output: every one, in order, the closing one last"
for k in $(seq 0 299); do printf 'x\n1\n-3\n2\n\n'; done >"$WORK/refused"
echo 1 >>"$WORK/refused"
expected=$(for k in $(seq 0 299); do echo "zquad: line $((5 * k + 1)): a is not a coefficient: x"; done
  echo "zquad: input ended before the equation was complete")
"$ZQUAD" <"$WORK/refused" >"$WORK/out" 2>"$WORK/err"
STATUS=$?
expect_status 1
[ "$(cat "$WORK/err")" = "$expected" ] || fail "to a file: $(diff <(echo "$expected") "$WORK/err" | head -n 5)"
{ "$ZQUAD" <"$WORK/refused" 2>&1 >/dev/null; } | cat >"$WORK/err"
[ "$(cat "$WORK/err")" = "$expected" ] || fail "to a pipe: $(diff <(echo "$expected") "$WORK/err" | head -n 5)"

# With data lines nothing else is due for output at that wait.
for format in transcript tsv; do
  CASE="a message is written before zquad waits for the next line ($format)"
  rm -f "$WORK/waited"
  {
    printf '1\nx\n'
    for _ in $(seq 1 100); do
      [ -s "$WORK/waited" ] && break
      sleep 0.1
    done
    cp "$WORK/waited" "$WORK/seen"
    printf '2\n3\n'
  } | "$ZQUAD" --format "$format" >"$WORK/out" 2>"$WORK/waited"
  [ "$(cat "$WORK/seen")" = "zquad: line 2: b is not a coefficient: x" ] || fail "seen while waiting: $(cat "$WORK/seen")"
done

CASE="a reader that goes away has the messages of every line before what it read"
{
  for k in $(seq 1 200); do printf '1\n-3\n2\n\n'; done
  printf 'x\n'
  for k in $(seq 1 2000); do printf '1\n-3\n2\n\n'; done
} >"$WORK/sparse"
"$ZQUAD" <"$WORK/sparse" 2>"$WORK/err" | head -c 200000 >/dev/null
[ "${PIPESTATUS[0]}" = 141 ] || fail "status ${PIPESTATUS[0]}, expected 141"
[ "$(cat "$WORK/err")" = "zquad: line 801: a is not a coefficient: x" ] || fail "message: $(cat "$WORK/err")"

CASE="the transcript is plain UTF-8 text"
run '\001\t\177\x9b\xe9\n1\n0\n0\n'
LC_ALL=C grep -qaP '[\x00-\x09\x0b-\x1f\x7f]' "$WORK/out" && fail "a control byte other than LF in the transcript"
iconv -f UTF-8 -t UTF-8 "$WORK/out" >/dev/null 2>&1 || fail "not valid UTF-8"
grep -qxF '  a ? ☺○⌂¢Θ' "$WORK/out" || fail "glyphs: $(grep 'a ?' "$WORK/out" | head -n 1)"
tail -c 1 "$WORK/out" | od -An -c | grep -q '\\n' || fail "the last line has no line end"

# A file-size limit and a timeout bound the file, should zquad read its own
# output back: a regression ends by SIGXFSZ or the timeout, not a full disk.
for redirect in '>>' '1<>' '>'; do
  for format in transcript tsv json; do
    CASE="the input file as the output file ($redirect, $format)"
    printf '1\n-3\n2\n\n' > "$WORK/self"
    case $redirect in
      '>>') (ulimit -f 64; timeout 20 "$ZQUAD" --format "$format" <"$WORK/self" >>"$WORK/self" 2>"$WORK/err") ;;
      '1<>') (ulimit -f 64; timeout 20 "$ZQUAD" --format "$format" <"$WORK/self" 1<>"$WORK/self" 2>"$WORK/err") ;;
      '>') (ulimit -f 64; timeout 20 "$ZQUAD" --format "$format" <"$WORK/self" >"$WORK/self" 2>"$WORK/err") ;;
    esac
    STATUS=$?
    expect_status 1
    [ "$(cat "$WORK/err")" = "zquad: the input file is the output file" ] || fail "message: $(cat "$WORK/err")"
    [ "$redirect" = '>' ] && want=0 || want=8
    [ "$(wc -c <"$WORK/self")" = "$want" ] || fail "the file has $(wc -c <"$WORK/self") bytes, expected $want"
  done
done

# Warnings appended to their own input would be read back as refused lines
# and warned of again; only the refusal itself reaches the file.
printf '0 1 2\n' > "$WORK/batch_input"
printf '0\n' > "$WORK/dialogue_input"
for mode in dialogue batch; do
  for format in transcript tsv json; do
    for name in file 'hard link' /dev/fd/3 'read and write' 'with the output'; do
      CASE="the input file as the error file ($mode, $format, $name)"
      cp "$WORK/${mode}_input" "$WORK/self"
      rm -f "$WORK/link"
      ln "$WORK/self" "$WORK/link"
      set -- --format "$format"
      [ "$mode" = batch ] && set -- "$@" --batch
      case $name in
        file) (ulimit -f 64; timeout 20 "$ZQUAD" "$@" <"$WORK/self" >"$WORK/out" 2>>"$WORK/self") ;;
        'hard link') (ulimit -f 64; timeout 20 "$ZQUAD" "$@" <"$WORK/self" >"$WORK/out" 2>>"$WORK/link") ;;
        /dev/fd/3) (ulimit -f 64; timeout 20 "$ZQUAD" "$@" <"$WORK/self" 3<"$WORK/self" >"$WORK/out" 2>>/dev/fd/3) ;;
        'read and write') (ulimit -f 64; timeout 20 "$ZQUAD" "$@" <"$WORK/self" >"$WORK/out" 2<>"$WORK/link") ;;
        'with the output') (ulimit -f 64; timeout 20 "$ZQUAD" "$@" <"$WORK/self" >>"$WORK/link" 2>&1) ;;
      esac
      STATUS=$?
      expect_status 1
      [ "$name" = 'with the output' ] && which=output || which=error
      if [ "$name" = 'read and write' ]; then
        # Written over the input from its start.
        expected="zquad: the input file is the $which file"
      else
        expected="$(cat "$WORK/${mode}_input")
zquad: the input file is the $which file"
      fi
      [ "$(cat "$WORK/self")" = "$expected" ] || fail "the file holds: $(head -c 300 "$WORK/self")"
      [ -s "$WORK/out" ] && [ "$name" != 'with the output' ] && fail "output written: $(head -c 100 "$WORK/out")"
    done
  done
done

CASE="a copy of the input as the output is not refused, nor on Linux the same file read-only"
printf '1\n-3\n2\n\n' > "$WORK/self"
cp "$WORK/self" "$WORK/copy"
"$ZQUAD" <"$WORK/self" >>"$WORK/copy" 2>"$WORK/err"
STATUS=$?
ERR=$(cat "$WORK/err")
expect_status 0
expect_no_error
# Windows is not asked whether standard output was opened to be written:
# the same file is refused there, which fails as surely.
"$ZQUAD" <"$WORK/self" 1<"$WORK/self" 2>"$WORK/err"
STATUS=$?
expect_status 1
case $PLATFORM in
  windows) read_only="zquad: the input file is the output file" ;;
  *) read_only="zquad: cannot write the results: Bad file descriptor" ;;
esac
[ "$(cat "$WORK/err")" = "$read_only" ] || fail "message: $(cat "$WORK/err")"

CASE="--help"
"$ZQUAD" --help >"$WORK/out" 2>"$WORK/err"
STATUS=$?
expect_status 0
grep -q '^Usage: zquad' "$WORK/out" || fail "no usage"
[ -s "$WORK/err" ] && fail "help on standard error"

CASE="--version"
version=$("$ZQUAD" --version)
STATUS=$?
expect_status 0
# The name and version, then the copyright, the licence and the warranty.
[[ $version =~ ^zquad\ [0-9]+\.[0-9]+\.[0-9]+$'\n'Copyright\ .+$'\n'License\ .+$'\n'There\ is\ NO\ WARRANTY ]] ||
  fail "version: $version"

CASE="an unknown option"
"$ZQUAD" --frobnicate >"$WORK/out" 2>"$WORK/err" </dev/null
STATUS=$?
expect_status 2
[ "$(cat "$WORK/err")" = "zquad: unrecognized option '--frobnicate'
Try 'zquad --help'." ] || fail "message: $(cat "$WORK/err")"
[ -s "$WORK/out" ] && fail "output on standard output"

CASE="--help answers, and what follows it is not read"
"$ZQUAD" --help extra >"$WORK/out" 2>"$WORK/err" </dev/null
STATUS=$?
expect_status 0
grep -q '^Usage: zquad' "$WORK/out" || fail "no usage"
[ -s "$WORK/err" ] && fail "message: $(cat "$WORK/err")"

# Windows commands answer /? with their help; elsewhere it is a file name, and
# as an operand stands alone.
CASE="/? on $PLATFORM"
"$ZQUAD" --help >"$WORK/help" 2>/dev/null
"$ZQUAD" '/?' >"$WORK/out" 2>"$WORK/err" </dev/null
STATUS=$?
if [ "$PLATFORM" = windows ]; then
  expect_status 0
  cmp -s "$WORK/out" "$WORK/help" || fail "not the --help text: $(head -n 2 "$WORK/out")"
  [ -s "$WORK/err" ] && fail "message: $(cat "$WORK/err")"
  "$ZQUAD" -b '/?' >"$WORK/out" 2>/dev/null </dev/null
  cmp -s "$WORK/out" "$WORK/help" || fail "after -b: not the --help text"
else
  expect_status 2
  [ -s "$WORK/out" ] && fail "output on standard output: $(head -n 2 "$WORK/out")"
fi

finish_checks "stream"

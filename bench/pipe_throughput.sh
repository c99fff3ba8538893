#!/usr/bin/env bash
# Pipes the same generated equations through zquad and through the Python
# cmath loop a user might write instead (bench/quadratic_cmath.py), several
# times each, taking turns, and reports the medians of their CPU time (user
# plus system) and wall time, the spread (fastest to slowest) and the ratio;
# then zquad's peak memory at a tenth of the equations and at all of them,
# which must not grow with the count.
# Usage: bench/pipe_throughput.sh [path/to/zquad] [equations] [runs]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
zquad=${1:-build/default/zquad}
count=${2:-100000}
runs=${3:-9}
python=${PYTHON:-python3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Three coefficients and an empty line for the next equation, from a mix of forms.
equations() {
  awk -v n="$1" 'BEGIN {
    split("1|2,5|-i|3-2i|0.000000000002|100000|0,5|+3+4i|-1-2i|i", a, "|");
    split("-3|1|0|2i|1,5-2i|-i|7|-7,5|+i|-0.25", b, "|");
    split("2|1|-1|i|1|0|2-i|3|-4i|0.5", c, "|");
    for (k = 0; k < n; k++) { j = k % 10 + 1; printf "%s\n%s\n%s\n\n", a[j], b[j], c[j] }
  }'
}

# Runs a command on the input into the output; appends "wall cpu" to the log,
# in seconds to the microsecond (wait4's resource usage of the command alone).
timed() {
  local log=$1 input=$2 output=$3
  shift 3
  "$python" - "$input" "$output" "$@" >> "$log" <<'PYTHON'
import os, sys, time
source, target, command = sys.argv[1], sys.argv[2], sys.argv[3:]
start = time.perf_counter()
pid = os.fork()
if pid == 0:
    os.dup2(os.open(source, os.O_RDONLY), 0)
    os.dup2(os.open(target, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644), 1)
    os.execvp(command[0], command)
_, status, usage = os.wait4(pid, 0)
wall = time.perf_counter() - start
if os.waitstatus_to_exitcode(status) not in (0, 1):
    sys.exit(f"{command[0]} failed: status {os.waitstatus_to_exitcode(status)}")
print(f"{wall:.6f} {usage.ru_utime + usage.ru_stime:.6f}")
PYTHON
}

expect_results() {
  local what=$1 found=$2
  [ "$found" = "$count" ] || echo "warning: $what gave $found results for $count equations" >&2
}

# Median, fastest and slowest of one column of a log.
summary() {
  cut -d' ' -f"$2" "$1" | sort -n | awk '{ v[NR] = $1 } END {
    m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "%.4f %.4f %.4f\n", m, v[1], v[NR]
  }'
}

equations "$count" > "$work/input"
for ((run = 1; run <= runs; run++)); do
  timed "$work/zquad.log" "$work/input" "$work/zquad.out" "$zquad"
  timed "$work/python.log" "$work/input" "$work/python.out" "$python" "$here/quadratic_cmath.py"
done
expect_results zquad "$(grep -c '^The equation' "$work/zquad.out")"
expect_results "the Python loop" "$(grep -c '^Delta' "$work/python.out")"

echo "$count piped equations, $runs runs each, taking turns (median, fastest-slowest):"
for column in 2 1; do
  name=$([ "$column" = 2 ] && echo "CPU time" || echo "wall time")
  read -r zm zlo zhi < <(summary "$work/zquad.log" "$column")
  read -r pm plo phi < <(summary "$work/python.log" "$column")
  awk -v name="$name" -v zm="$zm" -v zlo="$zlo" -v zhi="$zhi" -v pm="$pm" -v plo="$plo" -v phi="$phi" 'BEGIN {
    printf "  %-9s  zquad %6.3f s (%.3f-%.3f)   Python cmath loop %6.3f s (%.3f-%.3f)   ratio %.1f\n",
      name, zm, zlo, zhi, pm, plo, phi, (zm > 0 ? pm / zm : 0)
  }'
done
echo "  transcript $(($(wc -c < "$work/zquad.out") / 1024)) KiB, Python output $(($(wc -c < "$work/python.out") / 1024)) KiB"

# A child of the Python runner would count the runner's own pages until it
# starts zquad; GNU time's are fewer than zquad's.
for n in $((count / 10)) "$count"; do
  equations "$n" > "$work/input"
  /usr/bin/time -f "%M" -o "$work/memory" "$zquad" < "$work/input" > "$work/zquad.out" || [ $? = 1 ]
  awk -v n="$n" -v k="$(cat "$work/memory")" 'BEGIN { printf "  zquad peak memory at %7d equations: %.1f MiB\n", n, k / 1024 }'
done

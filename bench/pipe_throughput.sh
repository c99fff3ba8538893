#!/usr/bin/env bash
# Pipes many equations through zquad and reports equations per second and
# peak memory, for two input sizes: the memory must not grow with the count.
# Usage: bench/pipe_throughput.sh [path/to/zquad] [equations]
set -euo pipefail
zquad=${1:-build/default/zquad}
count=${2:-100000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Three coefficients and the key for the next equation, from a mix of forms.
equations() {
  awk -v n="$1" 'BEGIN {
    split("1|2,5|-i|3-2i|0.000000000002|100000|0,5|+3+4i|-1-2i|i", a, "|");
    split("-3|1|0|2i|1,5-2i|-i|7|-7,5|+i|-0.25", b, "|");
    split("2|1|-1|i|1|0|2-i|3|-4i|0.5", c, "|");
    for (k = 0; k < n; k++) { j = k % 10 + 1; printf "%s\n%s\n%s\n\n", a[j], b[j], c[j] }
  }'
}

measure() {
  local n=$1
  equations "$n" > "$work/input"
  /usr/bin/time -f "%e %M" -o "$work/time" "$zquad" < "$work/input" > "$work/output"
  local solved
  solved=$(grep -c "^The equation" "$work/output")
  [ "$solved" = "$n" ] || echo "warning: $solved of $n equations solved" >&2
  read -r seconds kilobytes < "$work/time"
  awk -v n="$n" -v s="$seconds" -v k="$kilobytes" -v bytes="$(wc -c < "$work/output")" 'BEGIN {
    rate = s > 0 ? n / s : 0
    printf "%8d equations: %6.2f s, %9.0f equations/s, peak memory %6.1f MiB, output %5.1f MiB\n", n, s, rate, k / 1024, bytes / 1048576
  }'
}

measure $((count / 10))
measure "$count"

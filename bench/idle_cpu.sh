#!/usr/bin/env bash
# The CPU time an interactive zquad uses while it waits for a key at a real
# terminal (tmux), over a few seconds. Expected: none.
# Usage: bench/idle_cpu.sh [path/to/zquad] [seconds]
set -euo pipefail
zquad=$(realpath "${1:-build/default/zquad}")
seconds=${2:-5}
work=$(mktemp -d)
socket="$work/tmux"
tm() { tmux -S "$socket" -f /dev/null "$@"; }
trap 'tm kill-server 2>/dev/null || true; rm -rf "$work"' EXIT

tm new-session -d -x 100 -y 40 "$zquad"
for _ in $(seq 1 100); do
  tm capture-pane -p | grep -q 'a ?' && break
  sleep 0.05
done
pid=$(pgrep -P "$(tm display-message -p '#{pane_pid}')" -x zquad || tm display-message -p '#{pane_pid}')

# utime and stime, fields 14 and 15 of /proc/PID/stat, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
before=$(cpu_ticks "$pid")
sleep "$seconds"
after=$(cpu_ticks "$pid")
ticks_per_second=$(getconf CLK_TCK)
awk -v d=$((after - before)) -v t="$ticks_per_second" -v s="$seconds" 'BEGIN {
  printf "idle zquad at the prompt for %d s: %d ticks = %.0f ms of CPU time\n", s, d, d * 1000 / t
}'

#!/usr/bin/env bash
# daystep-bench.sh BUILD [LABEL=DAYSTEPBENCH ...]
#
# Instructions of one day step (Ctrl+Right and the repaint it causes) with
# the 30-year test diary open: DayStepBench runs 50 steps under callgrind,
# which counts only the steps, on Xvfb. Give several LABEL=DayStepBench pairs
# to compare builds side by side; TOP=N also lists the N costliest functions.
# The steps start one year back, where all three rows hold text; TODAY=1
# starts them at today, whose row is empty.
# Each program first runs the same steps once outside callgrind, so that the
# measured run finds the image cache as a user's second run does (its marks
# rendered before); COLD=1 leaves that out and counts the first renders too.
# Needs valgrind and xvfb.
set -euo pipefail
build=$(cd "${1:?usage: daystep-bench.sh BUILD [LABEL=DAYSTEPBENCH ...]}" && pwd)
shift
[ $# -gt 0 ] || set -- "koyo=$build/bench/DayStepBench"
steps=50
. "$(dirname "$0")/bench-display.sh"
export HOME=$work XDG_CONFIG_HOME=$work/.config XDG_RUNTIME_DIR=$work
chmod 700 "$work"
for pair in "$@"; do
  label=${pair%%=*} program=${pair#*=}
  out=$work/$label.callgrind
  export XDG_CACHE_HOME=$work/$label.cache
  [ -n "${COLD:-}" ] || "$program" "$work/thirty.DYR" "$steps" ${TODAY:+today} >/dev/null 2>&1
  valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file="$out" \
    "$program" "$work/thirty.DYR" "$steps" ${TODAY:+today} >/dev/null 2>"$work/$label.log" ||
    { cat "$work/$label.log"; exit 1; }
  total=$(awk '/^(summary|totals):/ {print $2; exit}' "$out")
  awk -v n="$label" -v t="$total" -v s="$steps" \
    'BEGIN {printf "%-12s %8.2f M instructions per day step\n", n, t / s / 1e6}'
  if [ -n "${TOP:-}" ]; then
    callgrind_annotate --inclusive=yes "$out" 2>/dev/null | sed -n "1,$((TOP + 25))p" | tail -n "$TOP"
  fi
done

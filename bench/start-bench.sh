#!/usr/bin/env bash
# start-bench.sh BUILD [LABEL=KOYO ...]
#
# Start to window and peak memory of the diary against the floor, a bare Qt
# window with one text edit (BareWindow), on the 30-year test diary and on an
# empty one. Each program starts under its own Xvfb with a fresh HOME, 7 times
# (RUNS=N) in turn, each round beginning with another case; the medians and
# their ratios to the bare window are printed.
# Without LABEL=KOYO pairs the diary of BUILD is measured; give several to
# compare builds side by side in one run (before=/tmp/old/bin/koyo after=...).
# Needs xvfb, xdotool and the bench targets of BUILD (BareWindow, StartWatch,
# make-test-diary).
set -euo pipefail
build=$(cd "${1:?usage: start-bench.sh BUILD [LABEL=KOYO ...]}" && pwd)
shift
[ $# -gt 0 ] || set -- "koyo=$build/bin/koyo"
runs=${RUNS:-7}
. "$(dirname "$0")/bench-display.sh"
"$build/bin/koyo-cli" new "$work/empty.DYR"

# A home folder as the first start leaves it (its birth-date question
# cancelled), then one start of the 30-year diary, so that each measured
# start is an ordinary one: its image cache (written soon after each start,
# which the kill does not wait for) holds what both diaries show.
home_of() {
  home=(HOME="$1" XDG_CONFIG_HOME="$1/.config" XDG_DATA_HOME="$1/.local/share"
        XDG_CACHE_HOME="$1/.cache" XDG_RUNTIME_DIR="$1/run" TMPDIR="$1/tmp" KOYO_APPDIR="$1/app")
}
seed=$work/seed
mkdir -p "$seed/app" "$seed/tmp" "$seed/run"
chmod 700 "$seed/run"
cp "$build/bin/SAMPLE.OPT" "$build/bin/PUBLIC.365" "$seed/app/"
home_of "$seed"
env "${home[@]}" "$build/bin/koyo" "$work/empty.DYR" >/dev/null 2>&1 & kpid=$!
question=$(xdotool search --sync --onlyvisible --pid "$kpid" | head -n 1)
xdotool windowfocus --sync "$question" key Escape
sleep 1
kill "$kpid"; wait "$kpid" 2>/dev/null || true
[ -f "$seed/app/KOYO.OPT" ] || { echo "start-bench: the first start did not finish"; exit 1; }
env "${home[@]}" "$build/bin/koyo" "$work/thirty.DYR" >/dev/null 2>&1 & kpid=$!
xdotool search --sync --onlyvisible --pid "$kpid" >/dev/null
sleep 1
kill "$kpid"; wait "$kpid" 2>/dev/null || true
rm -rf "$seed/tmp"/* "$seed/run"/* "$seed/.local/state" # the killed runs' working copies

# One start of a command line in a fresh copy of the seed home: "SECONDS KB".
start_once() {
  rm -rf "$work/home"; cp -a "$seed" "$work/home"
  home_of "$work/home"
  env "${home[@]}" "$build/bench/StartWatch" -- "$@" 2>/dev/null
}

median() { sort -n | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }

cases=("bare|$build/bench/BareWindow")
for pair in "$@"; do
  label=${pair%%=*} koyo=${pair#*=}
  cases+=("$label, 30 years|$koyo $work/thirty.DYR" "$label, empty|$koyo $work/empty.DYR")
done
# Each round starts one case later than the round before, so that every
# case follows every other equally often: a start right after another
# program's end shares the machine with that program's teardown (the X
# server freeing its windows), which would otherwise always weigh on the same
# case.
for ((r = 1; r <= runs; r++)); do
  for ((k = 0; k < ${#cases[@]}; k++)); do
    i=$(((r + k) % ${#cases[@]}))
    # shellcheck disable=SC2086
    start_once ${cases[$i]#*|} >>"$work/case$i"
  done
done

printf '%-24s %10s %8s %10s %8s\n' "" "start s" "ratio" "peak MB" "ratio"
bare_s=$(cut -d' ' -f1 "$work/case0" | median)
bare_kb=$(cut -d' ' -f2 "$work/case0" | median)
for i in "${!cases[@]}"; do
  s=$(cut -d' ' -f1 "$work/case$i" | median)
  kb=$(cut -d' ' -f2 "$work/case$i" | median)
  awk -v n="${cases[$i]%%|*}" -v s="$s" -v kb="$kb" -v bs="$bare_s" -v bkb="$bare_kb" \
    'BEGIN {printf "%-24s %10.3f %8.2f %10.1f %8.2f\n", n, s, s / bs, kb / 1024, kb / bkb}'
done

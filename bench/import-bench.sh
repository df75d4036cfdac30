#!/usr/bin/env bash
# Measures `koyo-cli import FILE.json DIARY` on thirty years of days: the
# thirty-year test diary exported as JSON is imported into a new empty diary,
# RUNS times (7 by default), each into a fresh one; prints the median and
# the spread of the wall-clock seconds, and checks that the second export
# is the first. Usage: bench/import-bench.sh [BUILD_DIR]
set -euo pipefail
build="${1:-build}"
runs="${RUNS:-7}"
cli="$build/bin/koyo-cli"
data="$build/bench-data"
mkdir -p "$data"
[[ -f "$data/diary.dyr" ]] || "$build/bin/make-test-diary" "$data/diary.dyr"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$cli" export "$data/diary.dyr" --format json > "$work/days.json"
echo "$(wc -c < "$work/days.json") bytes of JSON, $(grep -c '"year"' "$work/days.json") days"

times=()
for ((i = 0; i < runs; ++i)); do
  rm -f "$work/new.dyr" "$work/new.dy\$"
  "$cli" new "$work/new.dyr"
  start=$EPOCHREALTIME
  "$cli" import "$work/days.json" "$work/new.dyr" > /dev/null
  end=$EPOCHREALTIME
  times+=("$(awk -v a="$start" -v b="$end" 'BEGIN { print b - a }')")
done
"$cli" export "$work/new.dyr" --format json | cmp -s - "$work/days.json" ||
  { echo "the import did not give back the export" >&2; exit 1; }
printf '%s\n' "${times[@]}" | sort -n | awk -v runs="$runs" '
  { t[NR] = $1 }
  END { printf "import: median %.3f s, fastest %.3f s, slowest %.3f s over %d runs\n",
        t[int((NR + 1) / 2)], t[1], t[NR], runs }'

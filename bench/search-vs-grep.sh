#!/usr/bin/env bash
# Measures the search on the thirty-year test diary side by side with grep:
# `grep -F -c` over the same texts as one UTF-8 file, `koyo-cli search` as a
# process, and the search, the written-years list and one year's day list in
# the program itself. Usage: bench/search-vs-grep.sh [BUILD_DIR] [benchmark options]
set -euo pipefail
build="${1:-build}"
shift || true
data="$build/bench-data"
mkdir -p "$data"
if [[ ! -f "$data/diary.dyr" || ! -f "$data/diary.txt" ]]; then
  "$build/bin/make-test-diary" "$data/diary.dyr" --text "$data/diary.txt"
fi
# A first pass of each program so that every file is in the page cache
# (into a file: grep stops at the first match when writing to /dev/null).
grep -F -c 紫陽花 "$data/diary.txt" > "$data/diary.txt.out"
"$build/bin/koyo-cli" search "$data/diary.dyr" 紫陽花 > "$data/diary.txt.out"
exec "$build/bench/SearchBench" "$data/diary.dyr" "$data/diary.txt" "$build/bin/koyo-cli" \
  --benchmark_repetitions=5 --benchmark_report_aggregates_only=true "$@"

#!/usr/bin/env bash
# Builds KOYO with clang under AddressSanitizer and UndefinedBehaviorSanitizer
# in a second build folder (build-sanitize/ or $KOYO_SANITIZE_DIR), runs the
# whole test suite there, then every fuzz target for a bounded time
# ($KOYO_FUZZ_SECONDS, 60 by default) from its corpus in tests/fuzz-corpus/.
# Any finding fails the run; libFuzzer leaves the input that found it in
# the build folder's fuzz-findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${KOYO_SANITIZE_DIR:-build-sanitize}
seconds=${KOYO_FUZZ_SECONDS:-60}
jobs=${KOYO_JOBS:-$(nproc)}
sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=all"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS="$sanitizers -fno-omit-frame-pointer" \
  -DCMAKE_EXE_LINKER_FLAGS="$sanitizers" \
  -DKOYO_FUZZ=ON -DKOYO_HARDEN=OFF -DKOYO_BUILD_BENCH=OFF
cmake --build "$build" -j "$jobs"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
(cd "$build" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs")

findings="$build/fuzz-findings"
mkdir -p "$findings"
for replay in "$build"/fuzz/*-replay; do
  target=${replay%-replay}
  name=$(basename "$target")
  work=$(mktemp -d)
  echo "Fuzzing $name for $seconds s"
  "$target" -max_total_time="$seconds" -max_len=65536 -timeout=30 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$findings/$name-" \
    "$work" "tests/fuzz-corpus/$name"
  rm -rf "$work"
done

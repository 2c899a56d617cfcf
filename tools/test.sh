#!/usr/bin/env bash
# Sets up a fresh machine, then builds and runs every test: once in an
# optimised build with g++, then a minute of fuzzing the save-file reader,
# then everything again built with clang under its address and
# undefined-behaviour sanitizers, so the whole tree compiles with both.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
"$root/tools/setup.sh"

# No library includes a header of a layer above it or beside it.
"$root/tools/check-layers.sh"

"$root/tools/build.sh" "$root/build/test" -DCMAKE_BUILD_TYPE=RelWithDebInfo
ctest --test-dir "$root/build/test" --output-on-failure -j "$jobs"

# Fuzz the store's opening and reading of a save-file pair for about a
# minute (libFuzzer from clang, with the address sanitizer).
cmake -S "$root" -B "$root/build/fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DCASEROLL_FUZZ=ON -DCASEROLL_BENCH=OFF \
  "-DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link,address" >/dev/null
cmake --build "$root/build/fuzz" -j "$jobs" --target store_fuzz
mkdir -p "$root/build/fuzz/store-corpus"
(cd "$root/build/fuzz" && ./tests/store/store_fuzz -max_total_time=60 -timeout=10 -rss_limit_mb=2048 store-corpus)

"$root/tools/build.sh" "$root/build/clang-asan" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DCASEROLL_SANITIZE=ON -DCASEROLL_BENCH=OFF
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$root/build/clang-asan" --output-on-failure -j "$jobs"

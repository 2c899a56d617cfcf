#!/usr/bin/env bash
# Sets up a fresh machine, then builds and runs every test: once in an
# optimised build and once under the address and undefined-behaviour
# sanitizers.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
"$root/tools/setup.sh"

"$root/tools/build.sh" "$root/build/test" -DCMAKE_BUILD_TYPE=RelWithDebInfo
ctest --test-dir "$root/build/test" --output-on-failure -j "$jobs"

"$root/tools/build.sh" "$root/build/asan" -DCMAKE_BUILD_TYPE=Debug -DCASEROLL_SANITIZE=ON -DCASEROLL_BENCH=OFF
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$root/build/asan" --output-on-failure -j "$jobs"

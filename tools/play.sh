#!/usr/bin/env bash
# Sets up a fresh machine, builds the game and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/setup.sh"
"$root/tools/build.sh" "$root/build/release" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCASEROLL_TESTS=OFF -DCASEROLL_BENCH=OFF
# The executable starts on the game's first scene unless --scene names another.
# Until the main menu can open containers, play.sh starts by opening one case
# on the roulette (the test scene test_roulette_case stores it and hands it
# over), whatever other options are given, unless --scene or --scenario is.
start=(--test-content --scene test_roulette_case)
for arg in "$@"; do
  if [ "$arg" = --scene ] || [ "$arg" = --scenario ]; then
    start=()
  fi
done
exec "$root/build/release/src/app/caseroll" "${start[@]}" "$@"

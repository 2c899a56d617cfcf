#!/usr/bin/env bash
# Sets up a fresh machine, builds the game and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/setup.sh"
"$root/tools/build.sh" "$root/build/release" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCASEROLL_TESTS=OFF -DCASEROLL_BENCH=OFF
# Until the main menu exists, the game starts by opening one case on the
# roulette (the scene screens_open_case stores it and hands it over).
if [ $# -eq 0 ]; then
  set -- --scene screens_open_case
fi
exec "$root/build/release/src/app/caseroll" "$@"

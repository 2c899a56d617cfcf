#!/usr/bin/env bash
# Sets up a fresh machine, builds the game and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/setup.sh"
"$root/tools/build.sh" "$root/build/release" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCASEROLL_TESTS=OFF -DCASEROLL_BENCH=OFF
# The executable starts on the loader (then the main menu) unless --scene names another scene.
exec "$root/build/release/src/app/caseroll" "$@"

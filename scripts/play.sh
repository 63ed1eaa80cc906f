#!/usr/bin/env bash
# Builds the optimised game and starts it; arguments go to the program (default: play in the terminal).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" >/dev/null
[ $# -eq 0 ] && set -- play
exec "$root/build/release/app/rackshot" "$@"

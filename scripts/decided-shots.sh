#!/usr/bin/env bash
# A longer sweep of decided shots in whole matches: n seeded matches of each mode (default 30), then the tally
# of decided against scored shots by side, aim and stand. Needs the asan build (scripts/test.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
RACKSHOT_DECIDED_MATCHES="${1:-30}" build/asan/tests/test_scenes --gtest_filter='Modes/DecidedShotsTest.*'

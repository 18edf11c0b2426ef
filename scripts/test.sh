#!/usr/bin/env bash
# Builds the tests under AddressSanitizer and UndefinedBehaviorSanitizer and runs every one of
# them, on SQLite and on a throwaway PostgreSQL cluster. A sanitizer report fails its test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh --sanitize

cluster=$(mktemp -d /tmp/velko-pg.XXXXXX)
chmod 755 "$cluster"
trap 'scripts/pg-cluster.sh stop "$cluster"' EXIT
export VELKO_TEST_PG=$(scripts/pg-cluster.sh start "$cluster")
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizer/lsan.supp:print_suppressions=0"

# A window left waiting for a user would hang the run: such a test fails after two minutes
# (the slowest take seconds).
ctest --test-dir build-san --output-on-failure --timeout 120 -j "${JOBS:-2}" "$@"

#!/usr/bin/env bash
# Builds everything and runs every test, on SQLite and on a throwaway PostgreSQL cluster.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh

cluster=$(mktemp -d /tmp/velko-pg.XXXXXX)
chmod 755 "$cluster"
trap 'scripts/pg-cluster.sh stop "$cluster"' EXIT
export VELKO_TEST_PG=$(scripts/pg-cluster.sh start "$cluster")
export QT_QPA_PLATFORM=offscreen

ctest --test-dir build --output-on-failure -j "${JOBS:-2}" "$@"

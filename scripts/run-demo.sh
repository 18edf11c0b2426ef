#!/usr/bin/env bash
# Installs what is missing, builds, creates the demo database and runs the demo host.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
exec build/apps/host/velko-host "$@"

#!/usr/bin/env bash
# Installs what is missing, builds, creates the demo database and runs the demo host.
set -euo pipefail
cd "$(dirname "$0")/.."
# The windows need a display: say so before minutes of building. --help, --check and
# --screenshot need none.
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ]; then
  case " $* " in
  *" --help "* | *" -h "* | *" --check "* | *" --screenshot"*) ;;
  *)
    echo "run-demo.sh: the windows need a display (DISPLAY or WAYLAND_DISPLAY is not set); to get pictures of them instead, run scripts/run-demo.sh --screenshot DIR, which needs none." >&2
    exit 2
    ;;
  esac
fi
scripts/install-deps.sh
scripts/build.sh
exec build/apps/host/velko-host "$@"

#!/usr/bin/env bash
# Configures and builds (two parallel jobs: the reference machine has two cores).
#   scripts/build.sh              the program, its tests and benchmarks, into ./build
#   scripts/build.sh --sanitize   the tests under AddressSanitizer and UndefinedBehaviorSanitizer, into ./build-san
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = "--sanitize" ]; then
  # -O1 keeps the sanitized tests quick without hiding what the sanitizers see.
  cmake -S . -B build-san -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_FLAGS=-O1 -DCMAKE_CXX_FLAGS=-O1 \
    -DVELKO_SANITIZE=ON -DVELKO_BUILD_BENCHMARKS=OFF >/dev/null
  cmake --build build-san -j "${JOBS:-2}"
else
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build -j "${JOBS:-2}"
fi

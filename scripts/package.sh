#!/usr/bin/env bash
# Builds the Debian package of the module, the database layer, the SQLite extension, the demo
# host, the database scripts and the translation file (Release, into ./build-pkg) and prints
# the path of the .deb.
#   scripts/package.sh           build the package
#   scripts/package.sh --check   also unpack it into a scratch root and run the unpacked host
#                                there: --check and --screenshot on a new SQLite database,
#                                without a display (what CI does)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build-pkg -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DVELKO_BUILD_TESTS=OFF -DVELKO_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build build-pkg -j "${JOBS:-2}" --target velko-host ParametroOrdemCompra velko_sqlite_ext >/dev/null
(cd build-pkg && cpack -G DEB >/dev/null)
deb=$(ls -t "$PWD"/build-pkg/velko-parametro-ordem-compra_*.deb | head -n 1)
echo "$deb"
[ "${1:-}" = "--check" ] || exit 0

scratch=$(mktemp -d /tmp/velko-package.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
dpkg-deb -x "$deb" "$scratch/root"
host="$scratch/root/usr/bin/velko-host"
# The unpacked host must find its files from where it lies, never in this tree.
if grep -rlF "$PWD" "$scratch/root"; then
  echo "package.sh: the files above name the build tree" >&2
  exit 1
fi
# The declared dependencies are satisfied here.
for dependency in $(dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed 's/(.*//; s/ //g'); do
  dpkg-query -W -f='${Status}' "$dependency" 2>/dev/null | grep -q "install ok installed" \
    || { echo "package.sh: dependency $dependency is not installed" >&2; exit 1; }
done
headless=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
"${headless[@]}" "$host" --db "$scratch/nova.sqlite" --screenshot "$scratch/fotos"
ls "$scratch/fotos"
"${headless[@]}" "$host" --check --db "$scratch/nova.sqlite"
echo "package.sh: the unpacked package works"

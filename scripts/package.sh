#!/usr/bin/env bash
# Builds the Debian package: bash scripts/package.sh [build-dir]
# The .deb lands in the build folder (build-package by default) and its path
# is printed last; install it with: apt-get install ./qingwu_*.deb
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build-package}"

bash "$here/scripts/setup.sh"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DQINGWU_BUILD_TESTS=OFF -DQINGWU_BUILD_BENCH=OFF
cmake --build "$build" --parallel "$(nproc)"
(cd "$build" && cpack -G DEB)
ls "$build"/qingwu_*.deb

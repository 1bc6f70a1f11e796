#!/usr/bin/env bash
# The main job: set up and build (Release, in build-release/) the toolkit's
# libraries, viewer, plug-ins and the examples that the demo runs, install
# them with their headers into the prefix (default /opt/ox, or the first
# argument), then show the objects-on-table demo in the installed viewer
# (headless without a display, saving a screenshot; see demo.sh). Neither the
# tests nor the benchmarks are built (scripts/test.sh, scripts/bench.sh).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
prefix="${1:-/opt/ox}"
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh" build-release -DCMAKE_BUILD_TYPE=Release \
  -DOX_BUILD_TESTS=OFF -DOX_BUILD_BENCHMARKS=OFF
cmake --install "$root/build-release" --prefix "$prefix" >/dev/null
echo "Ox installed into $prefix"
bash "$root/scripts/demo.sh" --build "$root/build-release" --viewer "$prefix/bin/norixViewer"

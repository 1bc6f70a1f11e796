#!/usr/bin/env bash
# Set up, build (in build/), and run the whole test suite. OX_BUILD_TYPE (default
# RelWithDebInfo) and OX_DEBUG_INFO (full, the default, or lines) choose the
# build; OX_BUILD_BENCHMARKS=ON builds the benchmarks beside the tests,
# reference libraries included, without running them (CI does so to keep them
# building). OX_JOBS: parallel compile and test jobs (default: all cores).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
benchmarks="${OX_BUILD_BENCHMARKS:-OFF}"
if [ "$benchmarks" = ON ]; then
  bash "$root/scripts/install-deps.sh" tests benchmarks
else
  bash "$root/scripts/install-deps.sh" tests
fi
bash "$root/scripts/build.sh" build -DCMAKE_BUILD_TYPE="${OX_BUILD_TYPE:-RelWithDebInfo}" \
  -DOX_DEBUG_INFO="${OX_DEBUG_INFO:-full}" -DOX_BUILD_TESTS=ON -DOX_BUILD_BENCHMARKS="$benchmarks"
cd "$root/build"
ctest --output-on-failure --parallel "${OX_JOBS:-$(nproc)}" --timeout 300

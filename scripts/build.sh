#!/usr/bin/env bash
# Configures and builds the toolkit in the build folder DIR (relative to the
# checkout's root), with the given CMake arguments:
#
#   build.sh DIR [CMAKE_ARGUMENT...]
#
# The packages must be installed already (scripts/install-deps.sh).
# OX_BUILD_TARGETS: the targets to build (default: all). OX_JOBS: parallel
# compile jobs (default: all cores).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if [ $# -lt 1 ]; then
  echo "usage: $0 DIR [CMAKE_ARGUMENT...]" >&2
  exit 2
fi
build="$root/$1"
shift
# Paths relative to the checkout, so that ccache serves every clone alike.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}" CCACHE_NOHASHDIR=1
# Ninja compiles a library's sources while the libraries it links are still
# being built, where make waits for them: a new build folder takes it when it
# is installed (an existing one keeps its generator).
if command -v ninja >/dev/null; then export CMAKE_GENERATOR="${CMAKE_GENERATOR:-Ninja}"; fi
cmake -S "$root" -B "$build" "$@" >/dev/null
targets=()
for target in ${OX_BUILD_TARGETS:-}; do targets+=(--target "$target"); done
cmake --build "$build" --parallel "${OX_JOBS:-$(nproc)}" "${targets[@]}"

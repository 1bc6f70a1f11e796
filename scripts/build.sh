#!/usr/bin/env bash
# Installs what is missing, configures and builds the toolkit in build/
# (OX_JOBS: parallel compile jobs, default all cores; OX_DEBUG_INFO: full, the
# default, or lines).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
# Paths relative to the checkout, so that ccache serves every clone alike.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}" CCACHE_NOHASHDIR=1
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE="${OX_BUILD_TYPE:-RelWithDebInfo}" \
  -DOX_DEBUG_INFO="${OX_DEBUG_INFO:-full}" >/dev/null
cmake --build "$root/build" --parallel "${OX_JOBS:-$(nproc)}"

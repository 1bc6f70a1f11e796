#!/usr/bin/env bash
# Set up, build, and run the whole test suite.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/build.sh"
cd "$root/build"
ctest --output-on-failure --parallel "${OX_JOBS:-$(nproc)}" --timeout 300

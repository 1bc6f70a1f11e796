#!/usr/bin/env bash
# The main job: set up, build, and install the toolkit's libraries and headers
# into the prefix (default /opt/ox, or the first argument).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
prefix="${1:-/opt/ox}"
bash "$root/scripts/build.sh"
cmake --install "$root/build" --prefix "$prefix" >/dev/null
echo "Ox installed into $prefix"

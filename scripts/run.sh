#!/usr/bin/env bash
# The main job: set up, build, and install the toolkit's libraries, headers
# and viewer into the prefix (default /opt/ox, or the first argument), then
# show the objects-on-table demo in the installed viewer (headless without a
# display, saving a screenshot; see demo.sh).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
prefix="${1:-/opt/ox}"
bash "$root/scripts/build.sh"
cmake --install "$root/build" --prefix "$prefix" >/dev/null
echo "Ox installed into $prefix"
bash "$root/scripts/demo.sh" --build "$root/build" --viewer "$prefix/bin/norixViewer"

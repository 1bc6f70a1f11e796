#!/usr/bin/env bash
# Shows the objects-on-table demo in the viewer. The demo is built in a
# scratch folder and put first in the viewer's recent-file list (settings of
# their own, so the user's are left alone); the viewer is then driven
# through its own keys and mouse: File > 1 opens the demo, a drag turns the
# view to the table top from above, Simulation > Run runs it.
#
#   demo.sh [--headless] [--out DIR] [--build DIR] [--viewer PROGRAM]
#
# With a display the user takes over once the demo runs, and the script ends
# with the viewer. Headless (--headless, or no DISPLAY) the viewer runs on a
# private Xvfb: its window is grabbed as before.png before Run and as
# screenshot.png 10 s after, then the viewer is quit with ctrl+x. The script
# exits 0 only when the viewer exited 0, results.txt holds the load line and
# the default plug-in's line, and the view area of screenshot.png is not
# uniform and differs from before.png. --out keeps the images and
# results.txt in DIR; otherwise they stay in the scratch folder.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build"
viewer=""
out=""
headless=0

usage() {
  echo "usage: $0 [--headless] [--out DIR] [--build DIR] [--viewer PROGRAM]" >&2
  exit 2
}

while [ $# -gt 0 ]; do
  case "$1" in
    --headless) headless=1 ;;
    --out) [ $# -ge 2 ] || usage; out="$2"; shift ;;
    --build) [ $# -ge 2 ] || usage; build="$2"; shift ;;
    --viewer) [ $# -ge 2 ] || usage; viewer="$2"; shift ;;
    *) usage ;;
  esac
  shift
done
[ -n "${DISPLAY:-}" ] || headless=1

build="$(cd "$build" && pwd)"
demos="$build/examples/oxDemos"
viewer="${viewer:-$build/viewer/norixViewer}"
for program in "$demos" "$viewer"; do
  if [ ! -x "$program" ]; then
    echo "demo.sh: $program is not built" >&2
    exit 1
  fi
done
viewer="$(cd "$(dirname "$viewer")" && pwd)/$(basename "$viewer")"
for tool in xdotool import identify compare xvfb-run; do
  if ! command -v "$tool" >/dev/null; then
    echo "demo.sh: $tool is missing (scripts/install-deps.sh installs it)" >&2
    exit 1
  fi
done

work="$(mktemp -d "${TMPDIR:-/tmp}/oxDemo.XXXXXX")"
mkdir "$work/selfTest"
(cd "$work" && "$demos" objectsOnTable >"$work/oxDemos.log" 2>&1) || {
  cat "$work/oxDemos.log" >&2
  echo "demo.sh: the objects-on-table demo was not built" >&2
  exit 1
}
simulation="$work/selfTest/simulationThreeObjectsOnTable.xml"

# Qt keeps the settings of organisation Tolvane, application NorixViewer
# here; the recent-file list holds the one demo, shown as "&1 ...".
export XDG_CONFIG_HOME="$work/config"
mkdir -p "$XDG_CONFIG_HOME/Tolvane"
printf '[menu]\nfile\\recentFileList=%s\n' "$simulation" >"$XDG_CONFIG_HOME/Tolvane/NorixViewer.conf"

# Runs on the display where the viewer is to be shown: starts the viewer in
# the scratch folder, opens and runs the demo, and (headless) grabs, quits
# and judges. xvfb-run's own shell drops exported functions, so the Xvfb
# side gets it as text.
drive() {
  local work="$1" viewer="$2" headless="$3"
  local results="$work/results.txt" loaded="File loaded in" plugin="rovel viewer plugin"
  local start window pid status i

  # Every wait polls with a limit, so that a viewer that stalls fails the
  # run instead of holding it for ever.
  waitFor() {
    local what="$1" seconds="$2" check="$3" i
    for ((i = 0; i < seconds * 10; ++i)); do
      if eval "$check"; then return 0; fi
      if ! kill -0 "$pid" 2>/dev/null; then
        echo "demo.sh: the viewer ended while waiting for $what" >&2
        return 1
      fi
      sleep 0.1
    done
    echo "demo.sh: no $what after $seconds s" >&2
    return 1
  }
  keys() {
    xdotool windowfocus --sync "$window"
    xdotool key --clearmodifiers "$1"
    sleep 0.5
    xdotool key --clearmodifiers "$2"
  }
  # The demo's point of view looks up at the table from below its top. The
  # view is turned as a user would: a left-button drag straight down from
  # the middle of the window, 8 steps of 10 pixels, tips the eye over the
  # table, about 30 degrees above its top. The viewer's test of the demo's
  # view makes the same drag.
  turnView() {
    local k
    xdotool mousemove --window "$window" 400 300 mousedown 1
    for ((k = 1; k <= 8; ++k)); do
      sleep 0.05
      xdotool mousemove --window "$window" 400 $((300 + 10 * k))
    done
    xdotool mouseup 1
    sleep 0.5
  }

  start="$(date +%s.%N)"
  (cd "$work" && exec "$viewer" >"$work/viewer.log" 2>&1) &
  pid=$!
  waitFor 'window "Norix Viewer"' 60 \
    'window="$(xdotool search --onlyvisible --name "^Norix Viewer$" 2>/dev/null | head -n 1)"; [ -n "$window" ]' ||
    { kill "$pid" 2>/dev/null; return 1; }
  keys alt+f 1
  waitFor "\"$loaded\" and the default plug-in's line in results.txt" 120 \
    'grep -q "$loaded" "$results" 2>/dev/null && grep -q "$plugin" "$results"' ||
    { kill "$pid" 2>/dev/null; return 1; }
  echo "the demo was loaded $(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { printf "%.2f", b - a }') s after" \
    "the viewer started"
  sleep 1
  turnView

  if [ "$headless" = 0 ]; then
    keys alt+s r
    status=0
    wait "$pid" || status=$?
    return "$status"
  fi

  import -window "$window" "$work/before.png"
  keys alt+s r
  sleep 10
  import -window "$window" "$work/screenshot.png"
  xdotool windowfocus --sync "$window" key --clearmodifiers ctrl+x
  for ((i = 0; i < 300; ++i)); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    echo "demo.sh: the viewer did not quit on ctrl+x" >&2
    kill "$pid"
  fi
  status=0
  wait "$pid" || status=$?
  if [ "$status" != 0 ]; then
    echo "demo.sh: the viewer exited with status $status" >&2
    return 1
  fi
}

# Headless, drive has seen both lines in results.txt; what is left to judge
# are the frames. The view area: the middle of the window, clear of the menu
# bar, the tool bars and the status bar.
viewArea() {
  local size width height
  size="$(identify -format '%w %h' "$1")"
  width="${size% *}"
  height="${size#* }"
  echo "$1[$((width * 3 / 5))x$((height * 3 / 5))+$((width / 5))+$((height / 5))]"
}

judge() {
  local ok=0 spread differing
  spread="$(identify -format '%[fx:standard_deviation]' "$(viewArea "$work/screenshot.png")")"
  if awk -v s="$spread" 'BEGIN { exit !(s == 0) }'; then
    echo "demo.sh: the view area of screenshot.png is uniform" >&2
    ok=1
  fi
  differing="$(compare -metric AE "$(viewArea "$work/before.png")" "$(viewArea "$work/screenshot.png")" null: 2>&1 ||
    true)"
  if ! [[ "$differing" =~ ^[0-9]+$ ]] || [ "$differing" = 0 ]; then
    echo "demo.sh: the view area did not change while the demo ran ($differing pixels differ)" >&2
    ok=1
  fi
  return "$ok"
}

status=0
if [ "$headless" = 1 ]; then
  xvfb-run -a -s "-screen 0 1024x768x24" bash -c "$(declare -f drive); drive \"\$@\"" drive "$work" "$viewer" 1 || status=$?
  if [ "$status" = 0 ]; then judge || status=$?; fi
else
  drive "$work" "$viewer" 0 || status=$?
fi

if [ "$status" != 0 ] && [ -s "$work/viewer.log" ]; then
  echo "demo.sh: the viewer's last output:" >&2
  tail -n 20 "$work/viewer.log" >&2
fi
if [ -n "$out" ]; then
  mkdir -p "$out"
  for file in before.png screenshot.png results.txt; do
    if [ -f "$work/$file" ]; then cp "$work/$file" "$out/"; fi
  done
  rm -rf "$work"
  work="$(cd "$out" && pwd)"
fi
if [ "$headless" = 1 ] && [ -f "$work/screenshot.png" ]; then echo "$work/screenshot.png"; fi
exit "$status"

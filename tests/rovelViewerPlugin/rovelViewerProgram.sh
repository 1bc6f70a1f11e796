#!/usr/bin/env bash
# The viewer program with the arm's viewer plug-in and the fake hardware
# plug-in on their search path, on a private Xvfb: once the test simulation
# is shown (opened from the recent-file list through the viewer's keys) the
# window's title ends in "Rovel Viewer" and the messages hold no plug-in
# failure.
#
#   rovelViewerProgram.sh VIEWER WRITER PLUGIN_DIR HARDWARE_DIR
set -euo pipefail
[ $# -eq 4 ] || { echo "usage: $0 VIEWER WRITER PLUGIN_DIR HARDWARE_DIR" >&2; exit 2; }
viewer="$1" writer="$2" plugins="$3" hardware="$4"

work="$(mktemp -d "${TMPDIR:-/tmp}/rovelViewer.XXXXXX")"
trap 'rm -rf "$work"' EXIT
"$writer" "$work/shown.xml"
export XDG_CONFIG_HOME="$work/config"
mkdir -p "$XDG_CONFIG_HOME/Tolvane"
printf '[menu]\nfile\\recentFileList=%s\n' "$work/shown.xml" >"$XDG_CONFIG_HOME/Tolvane/NorixViewer.conf"
export LD_LIBRARY_PATH="$plugins:$hardware${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"

drive() {
  local work="$1" viewer="$2" pid window i
  (cd "$work" && exec "$viewer" >"$work/viewer.log" 2>&1) &
  pid=$!
  # Polls with limits, so that a stalled viewer fails the test.
  for ((i = 0; i < 600; ++i)); do
    window="$(xdotool search --onlyvisible --name '^Norix Viewer$' 2>/dev/null | head -n 1)" || true
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || { echo "no viewer window" >&2; kill "$pid"; return 1; }
  xdotool windowfocus --sync "$window"
  xdotool key --clearmodifiers alt+f
  sleep 0.5
  xdotool key --clearmodifiers 1
  for ((i = 0; i < 600; ++i)); do
    if xdotool getwindowname "$window" 2>/dev/null | grep -q 'Rovel Viewer$'; then break; fi
    kill -0 "$pid" 2>/dev/null || { echo "the viewer ended" >&2; return 1; }
    sleep 0.1
  done
  echo "title: $(xdotool getwindowname "$window")"
  xdotool getwindowname "$window" | grep -q 'Rovel Viewer$' || { kill "$pid"; return 1; }
  kill "$pid"
  wait "$pid" || true
}

status=0
xvfb-run -a -s "-screen 0 1024x768x24" bash -c "$(declare -f drive); drive \"\$@\"" drive "$work" "$viewer" ||
  status=$?
if [ -f "$work/results.txt" ] && grep -E "Problem initializing|Cannot initialize|rovelPlugin" "$work/results.txt"; then
  status=1
fi
[ "$status" = 0 ] || tail -n 20 "$work/viewer.log" >&2
exit "$status"

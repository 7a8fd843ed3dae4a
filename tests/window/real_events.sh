#!/bin/bash
# real_events.sh FIXTURE, under xvfb-run: real pointer and key events press a button, drag a node and type.
set -euo pipefail

if complaint=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$1" 2>&1) ||
  [[ $complaint != "There is no display"* || $complaint == *$'\n'* ]]; then
  echo "Without a display it should fail with one clear line, but said: $complaint"
  exit 1
fi

exec {said}< <(SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy exec "$1")
fixture=$!
trap 'kill "$fixture" 2>/dev/null || true' EXIT

expect() {
  local line=
  read -r -t 60 -u "$said" line || true
  [[ $line == "$1" ]] || { echo "Expected \"$1\" but got \"$line\""; exit 1; }
}

expect ready
window=$(xdotool search --sync --name '^Fixture$')
xdotool windowfocus --sync "$window"
point_at() { xdotool mousemove --window "$window" $((480 + $1 / 2)) $((300 - $2 / 2)); }

point_at -600 300
xdotool click 1
expect clicked

point_at 0 300
xdotool mousedown 1
point_at 200 200
point_at 400 100
xdotool mouseup 1
expect "dragged to 400 100"

point_at -600 0
xdotool click 1 type 'Hi 42x'
xdotool key BackSpace Return
expect "typed Hi 42"

xdotool key Escape
expect quit

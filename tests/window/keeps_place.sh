#!/bin/bash
# keeps_place.sh FIXTURE, under xvfb-run with a 1280x720 screen and no window manager: each run of the fixture
# opens its window as the last one left it, and F11 and Alt+Enter take it into full screen and out.
set -euo pipefail
fixture=$1
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

# run EXPECTED ACTIONS...: starts the fixture, which must say EXPECTED, does each action in turn, and then closes
# it as the desktop would. An action is a line that the fixture must say next, or else a shell command.
run() {
  local line=
  exec {said}< <(SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy exec "$fixture" keeps "$folder")
  local pid=$!
  for expected in "$@"; do
    if [[ $expected == xdotool* ]]; then
      eval "$expected"
      continue
    fi
    read -r -t 60 -u "$said" line || true
    [[ $line == "$expected" ]] || { echo "Expected \"$expected\" but got \"$line\""; kill "$pid"; exit 1; }
    window=$(xdotool search --sync --name '^Fixture$')
  done
  kill -TERM "$pid"
  wait "$pid"
  exec {said}<&-
}

# A first run fills the screen, at 16:9. It is moved and resized and closed at once, before it has been still.
run "opened 1280x720 at 0,0" 'xdotool windowmove --sync "$window" 100 60 windowsize --sync "$window" 960 600'
run "opened 960x600 at 100,60" 'xdotool windowfocus --sync "$window" key F11' "full screen on"
# Out of full screen it has the size and place from before.
run "opened in full screen" 'xdotool windowfocus --sync "$window" key alt+Return' "full screen off"
run "opened 960x600 at 100,60"

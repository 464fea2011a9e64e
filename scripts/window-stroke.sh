#!/usr/bin/env bash
# Plays the first level in the real desktop window with a brisk mouse: the game runs on a
# virtual X display (Xvfb), xdotool collects the day's reward and goes round the triangle at
# about 30 pixels per motion event, and the game's log must report the level complete.
# Usage: scripts/window-stroke.sh [BINARY] (default build/test/unbroken). Installs Xvfb and
# xdotool when they are missing. Exits 0 when the level completed.
set -euo pipefail

binary=${1:-build/test/unbroken}
step=${UNBROKEN_STROKE_STEP:-30}  # pixels per motion event
if ! command -v Xvfb > /dev/null || ! command -v xdotool > /dev/null; then
  SUDO=$([ "$(id -u)" = 0 ] && echo "" || echo sudo)
  $SUDO apt-get install -y -q --no-install-recommends xvfb xdotool
fi

display=:57
work=$(mktemp -d)
Xvfb "$display" -screen 0 1280x1024x24 > "$work/xvfb.log" 2>&1 &
xvfb=$!
game=
cleanup() {
  [ -n "$game" ] && kill "$game" 2> /dev/null || true
  kill "$xvfb" 2> /dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
sleep 1
export DISPLAY=$display
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$binary" --data-dir "$work/data" > "$work/game.log" 2>&1 &
game=$!

window=
for _ in $(seq 50); do
  window=$(xdotool search --name '^Unbroken$' 2> /dev/null | head -1) && [ -n "$window" ] && break
  sleep 0.2
done
[ -n "$window" ] || { echo "no game window"; exit 1; }
sleep 2
eval "$(xdotool getwindowgeometry --shell "$window")"  # X, Y, WIDTH, HEIGHT

# A world point (reference canvas 1080 x 1920, origin at the centre, y up) in screen pixels.
at() {
  python3 -c "
scale = min($WIDTH / 1080, $HEIGHT / 1920)
print(round($X + $WIDTH / 2 + $1 * scale), round($Y + $HEIGHT / 2 - $2 * scale))"
}
# Moves the held mouse from one world point to another in steps of about $step pixels.
sweep() {
  python3 -c "
import math
scale = min($WIDTH / 1080, $HEIGHT / 1920)
ax, ay = $X + $WIDTH / 2 + $1 * scale, $Y + $HEIGHT / 2 - $2 * scale
bx, by = $X + $WIDTH / 2 + $3 * scale, $Y + $HEIGHT / 2 - $4 * scale
n = max(1, math.ceil(math.hypot(bx - ax, by - ay) / $step))
for i in range(1, n + 1):
    print(round(ax + (bx - ax) * i / n), round(ay + (by - ay) * i / n))" |
    while read -r px py; do xdotool mousemove "$px" "$py"; done
}

# The day's reward: its collect button takes a new player into the first level, the triangle
# (its corners as the game screen places it).
read -r cx cy <<< "$(at 0 -250)"
xdotool mousemove "$cx" "$cy" click 1
sleep 4
read -r ax ay <<< "$(at -300 -290)"
xdotool mousemove "$ax" "$ay" mousedown 1
sweep -300 -290 300 -290
sweep 300 -290 0 260
sweep 0 260 -300 -290
xdotool mouseup 1
sleep 2
if grep -q "Level Complete" "$work/game.log"; then
  echo "window stroke at ${step} px per motion event: the level completed"
else
  echo "window stroke at ${step} px per motion event: the level did not complete"
  grep -v "UpdateDraw simple" "$work/game.log" | tail -20
  exit 1
fi

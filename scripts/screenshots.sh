#!/usr/bin/env bash
# Shoots every screen of the game in the light and the dark scheme through the headless binary
# (the scheme is picked the way the desktop asks for it, with GTK_THEME), and writes small copies
# and a contact sheet into docs/screens/ (docs/look.md shows them).
#   scripts/screenshots.sh [BUILD_DIR]     (default build/release, built when missing)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
if [ ! -x "$build/unbroken" ] || [ ! -x "$build/unbroken-sheet" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DUNBROKEN_BUILD_TESTS=OFF \
    -DUNBROKEN_BUILD_BENCH=OFF > /dev/null
  cmake --build "$build" -j "${UNBROKEN_JOBS:-$(nproc)}" --target unbroken unbroken-sheet
fi
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy SDL_FRAMEBUFFER_ACCELERATION=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
out=docs/screens
mkdir -p "$out"

game="Game/Canvas/Screens/GameWindow"
menu="Game/Canvas/Screens/MenuWindow"
# The game opens on the menu: a new player collects day one's reward and goes into the first
# level; after levels played in an earlier run (the day's reward collected), play leads there.
enter='{"tap": "'$menu'/DailyReward/Card/CollectButton"}, {"wait": 1.5}'
play='{"tap": "'$menu'/PlayButton"}, {"wait": 1}'
list="$game/LevelList/Scroller/Content"
ad_close="DontDestroyOnLoad/Services/AdOverlay/CloseButton"
open_level_3=$play', {"tap": "'$game'/TopPanel/LevelListButton"}, {"wait": 1}, {"tap": "'$list'/[Level] 1/Cell0"}, {"wait": 2}'
# Level 3 (the roof) sits in the level container at (0, -40): from its left foot over the ridge
# and part of the way down the other side.
trace='{"drag": {"world": [[-300, -240], [0, 160], [150, -40]], "speed": 900'

# name | levels played in a run before | options of the shot's own run | script steps
screens=(
  "start|0|--frames 2|"
  "daily|0||{\"wait\": 1}"
  "tutorial|0||$enter, {\"wait\": 1.5}"
  "figure|2||$open_level_3"
  "stroke|2||$open_level_3, $trace, \"release\": false}}"
  "mistake|2||$open_level_3, $trace, \"release\": true}}, {\"wait\": 0.3}"
  "video|2||$open_level_3, {\"tap\": \"$game/BottomBar/HintButton\"}, {\"wait\": 2}"
  "hint|2||$open_level_3, {\"tap\": \"$game/BottomBar/HintButton\"}, {\"wait\": 6}, {\"tap\": \"$ad_close\"}, {\"wait\": 1.5}"
  "complete|0|--autoplay 1 --seconds 1.5|"
  "level-list|0||$enter, {\"tap\": \"$game/TopPanel/LevelListButton\"}, {\"wait\": 1}"
  "skip|0||$enter, {\"tap\": \"$game/BottomBar/SkipButton\"}, {\"wait\": 1}"
  "no-keys|0||$enter, {\"tap\": \"$game/BottomBar/SkipButton\"}, {\"tap\": \"$game/SkipLevel/Card/SkipButton\"}, {\"tap\": \"$ad_close\", \"optional\": true, \"timeout\": 8}, {\"wait\": 1}, {\"tap\": \"$game/BottomBar/SkipButton\"}, {\"tap\": \"$game/SkipLevel/Card/SkipButton\"}, {\"wait\": 1}"
  "menu|1||{\"wait\": 1}"
  "ranks|1||{\"tap\": \"$menu/Buttons/RanksButton\"}, {\"wait\": 1}"
  "shop|1||{\"wait\": 1}, {\"tap\": \"$menu/Buttons/ShopButton\"}, {\"wait\": 1}"
  "settings|0||$enter, {\"tap\": \"$game/TopPanel/SettingsButton\"}, {\"wait\": 1}"
)

sheet=()
for scheme in light dark; do
  gtk=Adwaita; [ "$scheme" = dark ] && gtk=Adwaita:dark
  for entry in "${screens[@]}"; do
    IFS='|' read -r name played options steps <<< "$entry"
    data="$work/$scheme-$name"
    shot="$work/$scheme-$name.png"
    if [ "$played" -gt 0 ]; then
      GTK_THEME=$gtk "$build/unbroken" --headless --data-dir "$data" --seed 1 \
        --autoplay "$played" > "$data.log" 2>&1
    fi
    args=(--headless --data-dir "$data" --seed 1 --screenshot "$shot")
    read -r -a extra <<< "$options"
    args+=("${extra[@]}")
    if [ -n "$steps" ]; then
      echo "{\"steps\": [$steps]}" > "$data.json"
      args+=(--script "$data.json")
    fi
    GTK_THEME=$gtk "$build/unbroken" "${args[@]}" >> "$data.log" 2>&1 ||
      { echo "screenshot $scheme/$name failed:"; tail -n 5 "$data.log"; exit 1; }
    "$build/unbroken-sheet" --out "$out/$scheme-$name.png" --width 270 --columns 1 "$shot"
    sheet+=("$shot")
  done
done
"$build/unbroken-sheet" --out "$out/contact-sheet.png" --width 180 --columns "${#screens[@]}" \
  "${sheet[@]}"
echo "==> ${#sheet[@]} screenshots and the contact sheet in $out"

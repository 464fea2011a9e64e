#!/usr/bin/env bash
# Builds the game for the browser into OUT (default build/web): index.html, the wasm module, its
# JavaScript, the packed assets with subset fonts, the web manifest and the offline worker, and
# prints what the page weighs as a server would send it (gzip), by part.
#   scripts/build-web.sh [OUT]
# UNBROKEN_JOBS caps the compile jobs; UNBROKEN_WEB_DEPS_JOBS those of the one-time library build.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
out="$(mkdir -p "${1:-build/web}" && cd "${1:-build/web}" && pwd)"
jobs=${UNBROKEN_JOBS:-$(nproc)}

source scripts/setup-web.sh
# Debian's emscripten finds its node modules only through NODE_PATH when offline.
export NODE_PATH=/usr/share/nodejs
source scripts/web-deps.sh

stage="$root/build/web-stage"
fonts="$stage/fonts"
mkdir -p "$fonts"
# Subsetting reads the whole CJK collections (about a minute), so it runs only when the string
# tables or the tool changed.
if [ ! -f "$fonts/.done" ] || [ -n "$(find assets/Localization tools/fonts -newer "$fonts/.done" -type f | head -1)" ]; then
  echo "==> Subsetting the Noto fonts to the string tables' characters"
  rm -rf "$fonts" && mkdir -p "$fonts"
  /usr/bin/python3 tools/fonts/subset-fonts.py assets/Localization /usr/share/fonts/truetype/noto \
    /usr/share/fonts/opentype/noto /usr/share/fonts/truetype/noto-cjk --out "$fonts" | sed 's/^/    /'
  touch "$fonts/.done"
fi

# The packed folder: the assets as they are, and the fonts the desktop takes from the system.
data="$stage/data"
rm -rf "$data" && mkdir -p "$data"
cp -r assets/. "$data/"
mkdir -p "$data/Fonts"
cp "$fonts"/*.tt? "$data/Fonts/"

echo "==> Configuring build/web-cmake (emscripten, Release)"
emcmake cmake -S . -B build/web-cmake -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DUNBROKEN_WEB_DEPS="$WEB_DEPS" -DUNBROKEN_WEB_DATA="$data" > build/web-configure.log 2>&1 \
  || { echo "Configuring failed:"; tail -n 30 build/web-configure.log; exit 1; }
echo "==> Building the page with $jobs jobs (log: build/web-build.log)"
cmake --build build/web-cmake -j "$jobs" --target unbroken > build/web-build.log 2>&1 \
  || { echo "Build failed:"; grep -E "error|Error" -A3 build/web-build.log | head -n 60; exit 1; }

cp build/web-cmake/unbroken.html "$out/index.html"
cp build/web-cmake/unbroken.js build/web-cmake/unbroken.wasm build/web-cmake/unbroken.data "$out/"
cp platform/web/page/manifest.webmanifest platform/web/page/icon.svg "$out/"
page_files=(index.html unbroken.js unbroken.wasm unbroken.data manifest.webmanifest icon.svg)
# A new build gets a new worker cache: its name is the hash of the files it keeps.
version=$(cd "$out" && cat "${page_files[@]}" | sha1sum | cut -c1-16)
file_list=$(printf '"./", ' && printf '"%s", ' "${page_files[@]}" | sed 's/, $//')
sed -e "s|@VERSION@|$version|" -e "s|@FILES@|$file_list|" platform/web/page/sw.js > "$out/sw.js"

# Sizes as sent compressed (gzip -9), by part; the packed data split by what it holds.
gz() { gzip -9c "$@" | wc -c; }
kb() { awk -v b="$1" 'BEGIN { printf "%8.0f KB", b / 1024 }'; }
{
  total=0
  for f in unbroken.wasm unbroken.js unbroken.data; do
    s=$(gz "$out/$f"); total=$((total + s)); printf '%-28s %s\n' "$f" "$(kb "$s")"
  done
  for part in Fonts Sounds Levels LevelIcons Localization UI Settings; do
    [ -d "$data/$part" ] || continue
    printf '%-28s %s\n' "  of which $part" "$(kb "$(tar -C "$data" -cf - "$part" | gzip -9c | wc -c)")"
  done
  s=$(cd "$out" && gz index.html manifest.webmanifest icon.svg sw.js); total=$((total + s))
  printf '%-28s %s\n' "page, manifest, worker, icon" "$(kb "$s")"
  printf '%-28s %s  (budget 8192 KB)\n' "total" "$(kb "$total")"
} > "$out/sizes.txt"
echo "==> Page in $out, compressed sizes:"
sed 's/^/    /' "$out/sizes.txt"

#!/usr/bin/env bash
# Builds the game for the browser into OUT (default build/web): index.html, the wasm module, its
# JavaScript, the packed assets with subset fonts (the CJK ones beside them, loaded only for the
# languages that need them), the music as Ogg Vorbis, the web manifest with its PNG icons and the
# offline worker; every text-like file also precompressed (FILE.br, FILE.gz) for
# scripts/serve-web.py. Prints what the page weighs as sent (brotli), by part.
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

# The music loop is most of the sounds' weight: Ogg Vorbis (which the game takes before a WAV of
# the same name) is a tenth of it. Encoded again only when the WAV changed.
music="$stage/music"
mkdir -p "$music"
if [ ! -f "$music/MusicLoop.ogg" ] || [ assets/Sounds/MusicLoop.wav -nt "$music/MusicLoop.ogg" ]; then
  echo "==> Encoding the music as Ogg Vorbis"
  oggenc -Q -q 3 -o "$music/MusicLoop.ogg" assets/Sounds/MusicLoop.wav
fi

# The packed folder: the assets as they are, and the fonts the desktop takes from the system,
# less the CJK collections, which the page fetches for the languages that need them.
data="$stage/data"
rm -rf "$data" && mkdir -p "$data"
cp -r assets/. "$data/"
rm "$data/Sounds/MusicLoop.wav"
cp "$music/MusicLoop.ogg" "$data/Sounds/"
mkdir -p "$data/Fonts"
cp "$fonts"/*.ttf "$data/Fonts/"
# The link packs the folder; its stamp changes only when what is in it does, so the page is
# linked again then and only then.
data_sum=$(cd "$data" && find . -type f -print0 | sort -z | xargs -0 sha1sum | sha1sum | cut -c1-40)
[ "$(cat "$stage/data.stamp" 2>/dev/null)" = "$data_sum" ] || echo "$data_sum" > "$stage/data.stamp"

echo "==> Configuring build/web-cmake (emscripten, Release)"
# A unity build, as ./test's desktop builds: the headers are read once a batch of sources.
emcmake cmake -S . -B build/web-cmake -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_UNITY_BUILD=ON \
  -DUNBROKEN_WEB_DEPS="$WEB_DEPS" -DUNBROKEN_WEB_DATA="$data" -DUNBROKEN_WEB_DATA_STAMP="$stage/data.stamp" > build/web-configure.log 2>&1 \
  || { echo "Configuring failed:"; tail -n 30 build/web-configure.log; exit 1; }
echo "==> Building the page with $jobs jobs (log: build/web-build.log)"
cmake --build build/web-cmake -j "$jobs" --target unbroken > build/web-build.log 2>&1 \
  || { echo "Build failed:"; grep -E "error|Error" -A3 build/web-build.log | head -n 60; exit 1; }

rm -rf "$out/fonts" && mkdir -p "$out/fonts"
rm -f "$out"/*.br "$out"/*.gz
cp build/web-cmake/unbroken.html "$out/index.html"
cp build/web-cmake/unbroken.js build/web-cmake/unbroken.wasm build/web-cmake/unbroken.data "$out/"
cp platform/web/page/manifest.webmanifest platform/web/page/icon.svg "$out/"
cp "$fonts"/*.ttc "$out/fonts/"
# The icons a launcher or a home screen takes, drawn from the SVGs: the plain one, and the
# full-bleed one a launcher may cut to its own shape (also the one a phone rounds itself).
rsvg-convert -w 192 -h 192 platform/web/page/icon.svg -o "$out/icon-192.png"
rsvg-convert -w 512 -h 512 platform/web/page/icon.svg -o "$out/icon-512.png"
rsvg-convert -w 512 -h 512 platform/web/page/icon-maskable.svg -o "$out/icon-maskable-512.png"
rsvg-convert -w 180 -h 180 platform/web/page/icon-maskable.svg -o "$out/apple-touch-icon.png"
# The worker installs what every player loads; the fonts join its cache when first fetched.
page_files=(index.html unbroken.js unbroken.wasm unbroken.data manifest.webmanifest icon.svg
  icon-192.png icon-512.png icon-maskable-512.png apple-touch-icon.png)
# A new build gets a new worker cache: its name is the hash of the files it keeps.
version=$(cd "$out" && cat "${page_files[@]}" fonts/* | sha1sum | cut -c1-16)
file_list=$(printf '"./", ' && printf '"%s", ' "${page_files[@]}" | sed 's/, $//')
sed -e "s|@VERSION@|$version|" -e "s|@FILES@|$file_list|" platform/web/page/sw.js > "$out/sw.js"

# Precompressed copies of everything but the PNGs (compressed already), side by side.
echo "==> Compressing the page's files (brotli, gzip)"
compressed=(index.html unbroken.js unbroken.wasm unbroken.data manifest.webmanifest icon.svg sw.js)
(cd "$out" && printf '%s\n' "${compressed[@]}" fonts/*.ttc \
  | xargs -P "$jobs" -I{} sh -c 'brotli -q 11 -f -o "{}.br" "{}" && gzip -9 -k -f -n "{}"')

# Sizes as sent (brotli), by part; the packed data split by what it holds.
size() { wc -c < "$1"; }
kb() { awk -v b="$1" 'BEGIN { printf "%8.0f KB", b / 1024 }'; }
{
  total=0
  for f in unbroken.wasm unbroken.js unbroken.data; do
    s=$(size "$out/$f.br"); total=$((total + s)); printf '%-32s %s\n' "$f" "$(kb "$s")"
  done
  for part in Fonts Sounds Levels LevelIcons Localization UI Settings; do
    [ -d "$data/$part" ] || continue
    printf '%-32s %s\n' "  of which $part" "$(kb "$(tar -C "$data" -cf - "$part" | brotli -q 11 -c | wc -c)")"
  done
  s=0
  for f in index.html manifest.webmanifest icon.svg sw.js; do s=$((s + $(size "$out/$f.br"))); done
  for f in icon-192.png icon-512.png icon-maskable-512.png apple-touch-icon.png; do s=$((s + $(size "$out/$f"))); done
  total=$((total + s))
  printf '%-32s %s\n' "page, manifest, worker, icons" "$(kb "$s")"
  printf '%-32s %s  (every player)\n' "total" "$(kb "$total")"
  s=0
  for f in "$out"/fonts/*.ttc.br; do s=$((s + $(size "$f"))); done
  printf '%-32s %s  (Japanese, Korean, Chinese only)\n' "CJK fonts" "$(kb "$s")"
} > "$out/sizes.txt"
echo "==> Page in $out, sizes as sent (brotli):"
sed 's/^/    /' "$out/sizes.txt"

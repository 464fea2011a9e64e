#!/usr/bin/env bash
# Builds the game's libraries for WebAssembly from Debian's own source packages, once per
# machine: the result is kept outside the clone, in a folder named by a hash of the pinned
# versions, the recipe and the emscripten release, and every later build only reads it. Prints nothing but progress; sourced by build-web.sh,
# which reads WEB_DEPS (the install prefix) afterwards.
set -euo pipefail

# Pinned source versions (Debian 12). Some newer security uploads in the index are missing on
# the mirror, so each pin is a version that downloads.
WEB_DEP_VERSIONS=(
  "zlib=1:1.2.13.dfsg-1"
  "libpng1.6=1.6.39-2+deb12u5"
  "freetype=2.12.1+dfsg-5+deb12u4"
  "harfbuzz=6.0.0+dfsg-3"
  "libsdl2=2.26.5+dfsg-1"
  "libsdl2-ttf=2.20.1+dfsg-2"
  "libsdl2-image=2.6.3+dfsg-1"
  "libsdl2-mixer=2.6.2+dfsg-2"
  "sqlite3=3.40.1-2+deb12u2"
  "openssl=3.0.20-1~deb12u2"
)
# Raised whenever the recipes below change the result, so an old cache is not reused.
WEB_DEP_RECIPE=2

# At most this many compilers and configure steps run at once: UNBROKEN_WEB_DEPS_JOBS, else the
# jobs of the build (UNBROKEN_JOBS), else every core this process may use.
web_deps_total=${UNBROKEN_WEB_DEPS_JOBS:-${UNBROKEN_JOBS:-$(nproc)}}
[ "$web_deps_total" -ge 1 ] 2>/dev/null || web_deps_total=1
web_deps_jobs=$web_deps_total  # of the lane being run; set by web_lanes
web_deps_root=${UNBROKEN_WEB_DEPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/unbroken/web-deps}
web_patches="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/web-patches"
web_deps_key=$( (printf '%s\n' "${WEB_DEP_VERSIONS[@]}" "recipe $WEB_DEP_RECIPE"; emcc --version | head -1
  cat "$web_patches"/*.patch) | sha1sum | cut -c1-12)
WEB_DEPS="$web_deps_root/$web_deps_key"
web_src="$web_deps_root/src"
web_work="$WEB_DEPS/work"
mkdir -p "$WEB_DEPS/lib/pkgconfig" "$WEB_DEPS/include" "$web_src"
# Two builds at once (./test beside ./play --web) take turns while the libraries are made; once
# they are complete the lock goes (below), and every build only reads them.
exec 9> "$web_deps_root/.lock"
flock 9

export NODE_PATH=/usr/share/nodejs
export PKG_CONFIG_LIBDIR="$WEB_DEPS/lib/pkgconfig"
unset PKG_CONFIG_PATH

# Downloads and unpacks one pinned source package; prints the source folder.
web_source() {  # package
  local pin version dir
  for pin in "${WEB_DEP_VERSIONS[@]}"; do [ "${pin%%=*}" = "$1" ] && version=${pin#*=}; done
  dir="$web_work/$1"
  if [ ! -d "$dir" ]; then
    local dsc="$web_src/$1_${version#*:}.dsc"
    [ -f "$dsc" ] || (cd "$web_src" && apt-get source -q --download-only "$1=$version" > /dev/null 2>&1) \
      || { echo "apt-get source $1=$version failed" >&2; return 1; }
    dpkg-source --no-check -x "$dsc" "$dir.tmp" > /dev/null
    # Our own changes to a package, web-patches/PACKAGE-*.patch, go on before it is built.
    local patch
    for patch in "$web_patches/$1"-*.patch; do
      [ -f "$patch" ] || continue
      patch -d "$dir.tmp" -p1 -s < "$patch" || { echo "$patch does not apply" >&2; return 1; }
    done
    mv "$dir.tmp" "$dir"
  fi
  echo "$dir"
}

web_cmake() {  # source, build, extra flags...
  local src=$1 build=$2; shift 2
  emcmake cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_INSTALL_PREFIX="$WEB_DEPS" -DCMAKE_FIND_ROOT_PATH="$WEB_DEPS" -DCMAKE_PREFIX_PATH="$WEB_DEPS" \
    -DZLIB_INCLUDE_DIR="$WEB_DEPS/include" -DZLIB_LIBRARY="$WEB_DEPS/lib/libz.a" "$@" > "$build.log" 2>&1
  cmake --build "$build" -j "$web_deps_jobs" >> "$build.log" 2>&1
  cmake --install "$build" >> "$build.log" 2>&1
}

web_zlib() {
  local s; s=$(web_source zlib)
  # Its CMake needs files the dfsg tarball lacks; the plain configure builds the archive.
  (cd "$s" && emconfigure ./configure --static --prefix="$WEB_DEPS" && emmake make -j "$web_deps_jobs" libz.a) \
    > "$s.log" 2>&1
  cp "$s/libz.a" "$WEB_DEPS/lib/"
  cp "$s/zlib.h" "$s/zconf.h" "$WEB_DEPS/include/"
  local v; v=$(sed -n 's/^#define ZLIB_VERSION "\(.*\)"/\1/p' "$s/zlib.h")
  printf 'prefix=%s\nName: zlib\nDescription: zlib\nVersion: %s\nLibs: -L${prefix}/lib -lz\nCflags: -I${prefix}/include\n' \
    "$WEB_DEPS" "$v" > "$WEB_DEPS/lib/pkgconfig/zlib.pc"
}

web_libpng() {
  local s; s=$(web_source libpng1.6)
  web_cmake "$s" "$s-build" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DPNG_HARDWARE_OPTIMIZATIONS=OFF
}

web_freetype() {
  local s; s=$(web_source freetype)
  # HarfBuzz is built on FreeType, so FreeType goes without it to break the cycle.
  web_cmake "$s" "$s-build" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON \
    -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON
}

web_harfbuzz() {
  local s; s=$(web_source harfbuzz)
  # Meson's threads dependency would add -pthread, which cannot link with a single-threaded SDL2.
  sed -i "s/^if host_machine.system() != 'windows'$/if host_machine.system() not in ['windows', 'emscripten']/" \
    "$s/meson.build"
  grep -q "^if host_machine.system() not in \['windows', 'emscripten'\]" "$s/meson.build" \
    || { echo "harfbuzz: threads check not found in meson.build" >&2; return 1; }
  cat > "$s/emscripten.cross" <<CROSS
[binaries]
c = 'emcc'
cpp = 'em++'
ar = 'emar'
ranlib = 'emranlib'
pkgconfig = 'pkg-config'
exe_wrapper = ['node', '--no-experimental-fetch']

[host_machine]
system = 'emscripten'
cpu_family = 'wasm32'
cpu = 'wasm32'
endian = 'little'
CROSS
  (meson setup "$s-build" "$s" --cross-file "$s/emscripten.cross" --prefix="$WEB_DEPS" --libdir=lib \
    --buildtype=release --default-library=static --wrap-mode=nofallback -Dfreetype=enabled \
    -Dglib=disabled -Dgobject=disabled -Dcairo=disabled -Dicu=disabled -Dchafa=disabled \
    -Dgraphite2=disabled -Dtests=disabled -Dintrospection=disabled -Ddocs=disabled -Dbenchmark=disabled \
    && ninja -C "$s-build" -j "$web_deps_jobs" && ninja -C "$s-build" install) > "$s.log" 2>&1
}

web_sdl2() {
  local s; s=$(web_source libsdl2)
  web_cmake "$s" "$s-build" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
}

web_sdl2_ttf() {
  local s; s=$(web_source libsdl2-ttf)
  web_cmake "$s" "$s-build" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_SAMPLES=OFF
}

web_sdl2_image() {
  local s f off=(); s=$(web_source libsdl2-image)
  for f in AVIF BMP GIF JPG JXL LBM PCX PNM QOI TGA TIF WEBP XCF XPM XV; do off+=("-DSDL2IMAGE_$f=OFF"); done
  web_cmake "$s" "$s-build" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=OFF \
    -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_SAMPLES=OFF "${off[@]}"
}

web_sdl2_mixer() {
  local s; s=$(web_source libsdl2-mixer)
  # Clips are WAV, the music Ogg Vorbis through the bundled decoder (no libogg/libvorbis needed).
  web_cmake "$s" "$s-build" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_WAVE=ON \
    -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_SAMPLES=OFF
}

web_sqlite3() {
  local s; s=$(web_source sqlite3)
  # The amalgamation is generated by the source's own (native) build, then compiled once for wasm.
  mkdir -p "$s-build"
  (cd "$s-build" && "$s/configure" --disable-tcl && make sqlite3.c \
    && emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c sqlite3.c -o sqlite3.o \
    && emar rcs libsqlite3.a sqlite3.o) > "$s.log" 2>&1
  cp "$s-build/libsqlite3.a" "$WEB_DEPS/lib/"
  cp "$s-build/sqlite3.h" "$s-build/sqlite3ext.h" "$WEB_DEPS/include/"
}

web_openssl() {
  local s; s=$(web_source openssl)
  (cd "$s" && emconfigure ./Configure linux-generic32 no-asm no-threads no-shared no-dso no-engine no-sock \
      no-ui-console no-tests no-afalgeng no-async no-secure-memory --prefix="$WEB_DEPS" \
    && sed -i 's/^CROSS_COMPILE=.*/CROSS_COMPILE=/' Makefile \
    && emmake make -j "$web_deps_jobs" build_generated libcrypto.a) > "$s.log" 2>&1
  cp "$s/libcrypto.a" "$WEB_DEPS/lib/"
  mkdir -p "$WEB_DEPS/include/openssl"
  cp "$s"/include/openssl/*.h "$WEB_DEPS/include/openssl/"
}

web_nlohmann_json() {
  # Header only: the copy Debian's nlohmann-json3-dev installs.
  cp -r /usr/include/nlohmann "$WEB_DEPS/include/"
}

# Runs one step unless its stamp says it is done; a failed step prints its log's tail.
web_step() {  # name
  local stamp="$WEB_DEPS/.done-$1"
  [ -f "$stamp" ] && return 0
  echo "    building $1"
  if "web_${1//-/_}"; then
    touch "$stamp"
  else
    echo "    $1 failed; last lines of its logs:" >&2
    tail -n 30 "$web_work"/*"${1#sdl2-}"*.log 2>/dev/null >&2 || true
    return 1
  fi
}

web_lane() {  # steps... run in order
  local step
  for step in "$@"; do web_step "$step" || return 1; done
}

# Runs each argument, "JOBS:STEP STEP...", as a lane of steps in order with JOBS compile jobs:
# the lanes side by side when their jobs fit in the total, else one after another with all of it.
web_lanes() {
  local lane sum=0 pids=() status=0
  for lane in "$@"; do sum=$((sum + ${lane%%:*})); done
  for lane in "$@"; do
    if [ "$sum" -le "$web_deps_total" ]; then
      # shellcheck disable=SC2086
      (web_deps_jobs=${lane%%:*}; web_lane ${lane#*:}) & pids+=($!)
    else
      # shellcheck disable=SC2086
      web_lane ${lane#*:} || status=1
    fi
  done
  for lane in "${pids[@]}"; do wait "$lane" || status=1; done
  [ $status -eq 0 ] || { echo "Building the WebAssembly libraries failed" >&2; exit 1; }
}

if [ ! -f "$WEB_DEPS/.complete" ]; then
  mkdir -p "$web_work"
  echo "==> Building the WebAssembly libraries into $WEB_DEPS (first time only; $web_deps_total jobs)"
  # SDL2's configure is the longest step, one process that depends on nothing, so it runs
  # beside the two lanes that compile most; the rest of the jobs go to those. On two cores the
  # three lanes run side by side with one job each (each is one process at a time: a configure,
  # a one-job make), which keeps both cores busy; one after another, a core waited out every
  # configure.
  rest=$((web_deps_total - 1))
  if [ "$web_deps_total" -eq 2 ]; then
    web_deps_total=3 web_lanes "1:sdl2" "1:zlib libpng freetype harfbuzz nlohmann-json" "1:sqlite3 openssl"
  else
    web_lanes "1:sdl2" "$(((rest + 1) / 2)):zlib libpng freetype harfbuzz nlohmann-json" \
      "$((rest / 2 > 0 ? rest / 2 : 1)):sqlite3 openssl"
  fi
  web_lanes "1:sdl2-ttf" "1:sdl2-image" "$((web_deps_total > 3 ? web_deps_total - 2 : 1)):sdl2-mixer"
  rm -rf "$web_work"
  touch "$WEB_DEPS/.complete"
else
  echo "==> WebAssembly libraries: $WEB_DEPS"
fi
flock -u 9
exec 9>&-

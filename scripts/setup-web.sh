#!/usr/bin/env bash
# Installs what the WebAssembly build and its browser test need, when any is missing: Debian's
# emscripten, Chromium, the tools the dependency builds use, and the source-package index
# (deb-src) that `apt-get source` reads. Sourced by scripts/build-web.sh and ./test.
set -euo pipefail

UNBROKEN_WEB_PACKAGES=(
  emscripten chromium meson ninja-build pkg-config dpkg-dev tcl
  python3-fonttools fonts-noto-core fonts-noto-cjk nlohmann-json3-dev
  vorbis-tools brotli librsvg2-bin
)
# npm comes with Debian's nodejs as its own package, and inside other builds of node.
command -v npm > /dev/null || UNBROKEN_WEB_PACKAGES+=(npm)

web_sudo=""
[ "$(id -u)" -ne 0 ] && web_sudo="sudo"
web_apt() { DEBIAN_FRONTEND=noninteractive $web_sudo apt-get -o DPkg::Lock::Timeout=600 "$@"; }

web_updated=0
# apt-get source needs the source index: turn "Types: deb" into "Types: deb deb-src" once.
web_sources=/etc/apt/sources.list.d/debian.sources
if [ -f "$web_sources" ] && ! grep -q "deb-src" "$web_sources"; then
  echo "==> Enabling Debian source packages (deb-src)"
  $web_sudo sed -i 's/^Types: deb$/Types: deb deb-src/' "$web_sources"
  web_apt update -q
  web_updated=1
elif [ ! -f "$web_sources" ] && ! grep -rqs "^deb-src" /etc/apt/sources.list /etc/apt/sources.list.d/; then
  echo "==> Enabling Debian source packages (deb-src)"
  grep -h "^deb " /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null | sed 's/^deb /deb-src /' \
    | $web_sudo tee /etc/apt/sources.list.d/unbroken-src.list > /dev/null
  web_apt update -q
  web_updated=1
fi

web_missing=()
for p in "${UNBROKEN_WEB_PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || web_missing+=("$p")
done
if [ ${#web_missing[@]} -gt 0 ]; then
  echo "==> Installing missing packages for the web build: ${web_missing[*]}"
  [ "$web_updated" -eq 1 ] || web_apt update -q
  web_apt install -y -q --no-install-recommends "${web_missing[@]}"
else
  echo "==> All packages for the web build are installed"
fi

# The browser test drives the system Chromium through playwright-core; npm keeps its files
# beside the test, and no browser is downloaded.
web_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if [ ! -d "$web_root/tests/web/node_modules/playwright-core" ]; then
  echo "==> Installing playwright-core for the browser test"
  PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm --prefix "$web_root/tests/web" ci --no-audit --no-fund --silent \
    || PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm --prefix "$web_root/tests/web" install --no-audit --no-fund --silent
fi

#!/usr/bin/env bash
# Builds the web page and serves it over HTTP until stopped.
#   scripts/serve-web.sh [--address ADDR] [--port PORT]
# The address defaults to 127.0.0.1 (this machine only); 0.0.0.0 lets phones on the same
# network in, at the addresses printed.
set -euo pipefail
cd "$(dirname "$0")/.."
address=127.0.0.1
port=8080
while [ $# -gt 0 ]; do
  case "$1" in
    --address) address=${2:?--address needs a value}; shift 2 ;;
    --port) port=${2:?--port needs a value}; shift 2 ;;
    *) echo "usage: ./play --web [--address ADDR] [--port PORT]" >&2; exit 2 ;;
  esac
done
[[ "$port" =~ ^[0-9]+$ ]] || { echo "--port needs a number, not $port" >&2; exit 2; }
scripts/build-web.sh build/web
echo "==> Serving build/web"
if [ "$address" = "0.0.0.0" ] || [ "$address" = "::" ]; then
  for a in $(hostname -I 2>/dev/null); do
    case "$a" in *:*) echo "    http://[$a]:$port/" ;; *) echo "    http://$a:$port/" ;; esac
  done
else
  case "$address" in *:*) echo "    http://[$address]:$port/" ;; *) echo "    http://$address:$port/" ;; esac
fi
echo "    (Ctrl+C stops the server)"
exec /usr/bin/python3 scripts/serve-web.py build/web --address "$address" --port "$port"

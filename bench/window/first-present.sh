#!/usr/bin/env bash
# Milliseconds from exec to the game's first presented frame in a real window, under Xvfb:
# median, min and max of N runs (default 10). Needs xvfb (Xvfb) and a C compiler.
#   bench/window/first-present.sh [build/release/quillet] [N]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
game="${1:-build/release/quillet}"
runs="${2:-10}"
work="$(mktemp -d)"
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
cc -shared -fPIC -O2 "$here/first_present_shim.c" -o "$work/shim.so" -ldl
display=":$((90 + RANDOM % 100))"
Xvfb "$display" -screen 0 1280x1024x24 >/dev/null 2>&1 &
xvfb=$!
sleep 1
for _ in $(seq 1 "$runs"); do
  t0=$(date +%s%3N)
  DISPLAY="$display" LD_PRELOAD="$work/shim.so" "$game" --frames 30 --data-dir "$work/data" 2>&1 >/dev/null |
    awk -v t0="$t0" '/^first-present /{print $2 - t0}'
done | sort -n | awk '{v[NR]=$1} END {if (!NR) exit 1; m = NR % 2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2;
  printf "first presented frame: median %s ms, min %s, max %s (%d runs)\n", m, v[1], v[NR], NR}'

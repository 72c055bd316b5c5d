#!/usr/bin/env bash
# Draws the project's own pictures (window icon, log-on picture) into client/resources with a
# small Qt program. The pictures are committed; run this only to change them.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
g++ -std=c++17 -fPIC -O1 -o "$work/draw-images" "$root/scripts/draw-images.cpp" \
  $(pkg-config --cflags --libs Qt6Widgets)
QT_QPA_PLATFORM=offscreen "$work/draw-images" "$root/client/resources"

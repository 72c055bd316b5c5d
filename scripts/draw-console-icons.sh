#!/usr/bin/env bash
# Draws the console's and the log-on dialogs' icons into client/resources/icons/32x32 with a small
# Qt program. The icons are committed; run this only to change them.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
g++ -std=c++17 -fPIC -O1 -o "$work/draw-console-icons" "$root/scripts/draw-console-icons.cpp" \
  $(pkg-config --cflags --libs Qt6Widgets)
QT_QPA_PLATFORM=offscreen "$work/draw-console-icons" "$root/client/resources"

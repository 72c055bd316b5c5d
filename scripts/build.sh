#!/usr/bin/env bash
# Configures and builds the project into build/ (Ninja, ccache when present).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${DORVANEL_BUILD_DIR:-$root/build}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${DORVANEL_BUILD_TYPE:-Debug}" "$@"
cmake --build "$build" --parallel "$(nproc)"

#!/usr/bin/env bash
# Configures and builds the project into build/ (Ninja, ccache when present). Arguments go to the
# configure step. DORVANEL_BUILD_TARGETS, when set, names the targets to build (separated by
# blanks) instead of all of them: the program alone builds far faster than it with every test.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${DORVANEL_BUILD_DIR:-$root/build}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${DORVANEL_BUILD_TYPE:-Debug}" "$@"
targets=()
for target in ${DORVANEL_BUILD_TARGETS:-}; do
  targets+=(--target "$target")
done
cmake --build "$build" --parallel "$(nproc)" "${targets[@]}"

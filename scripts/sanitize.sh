#!/usr/bin/env bash
# Builds the program and its tests with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-asan/ (apart from the normal build/) and runs every test there. A memory error, a leak or
# undefined behaviour fails the test that ran into it. Arguments are handed to ctest, for
# example `bash scripts/sanitize.sh -R usergroups`.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${DORVANEL_SANITIZE_BUILD_DIR:-$root/build-asan}"
bash "$root/scripts/install-deps.sh"
DORVANEL_BUILD_DIR="$build" bash "$root/scripts/build.sh" \
  -DDORVANEL_SANITIZE=ON -DDORVANEL_BUILD_BENCH=OFF -DDORVANEL_BUILD_FUZZ=OFF
cd "$build"
ctest --output-on-failure --parallel "$(nproc)" --timeout 900 "$@"

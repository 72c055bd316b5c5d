#!/usr/bin/env bash
# Builds the program and its tests with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-asan/ (apart from the normal build/) and runs every test there. A memory error, a leak or
# undefined behaviour fails the test that ran into it. Arguments are handed to ctest, for
# example `bash scripts/sanitize.sh -R usergroups`; DORVANEL_SANITIZE_BUILD_DIR names another build
# directory and DORVANEL_BUILD_TARGETS the targets to build (scripts/build.sh).
#
# Freed memory is filled with a pattern: the sanitizer sees no access that a library built
# without it (Qt) makes into freed memory, but a pointer read back from a freed object is then
# garbage and the test stops at its use, instead of passing on memory that only looks whole.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${DORVANEL_SANITIZE_BUILD_DIR:-$root/build-asan}"
free_fill="max_free_fill_size=65536:free_fill_byte=190"
bash "$root/scripts/install-deps.sh"
DORVANEL_BUILD_DIR="$build" bash "$root/scripts/build.sh" \
  -DDORVANEL_SANITIZE=ON -DDORVANEL_BUILD_BENCH=OFF -DDORVANEL_BUILD_FUZZ=OFF \
  -DDORVANEL_ASAN_EXTRA_OPTIONS="$free_fill"
cd "$build"
ctest --output-on-failure --parallel "$(nproc)" "$@"

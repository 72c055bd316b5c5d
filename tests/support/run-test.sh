#!/bin/sh
# Runs one test program in a fresh private home: settings, data and runtime folders are
# emptied first, so nothing leaks from one run into the next.
set -eu
home="$1"; shift
rm -rf "$home"
mkdir -p "$home/config" "$home/data" "$home/cache" "$home/runtime" "$home/tmp"
chmod 700 "$home/runtime"
export TMPDIR="$home/tmp"
exec "$@"

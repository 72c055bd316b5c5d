#!/usr/bin/env bash
# Installs what is missing, builds, and starts the client.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${DORVANEL_BUILD_DIR:-$root/build}"
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh"
if [ -x "$build/client/DorvanelClient" ]; then
  exec "$build/client/DorvanelClient" "$@"
fi
echo "The client has been built; it has no window to start yet."

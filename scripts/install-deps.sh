#!/usr/bin/env bash
# Installs every Debian 12 package the build, the tests and the loopback test server need.
# Idempotent: when everything is present it only asks dpkg, checks the cached icon set and returns.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-webengine-dev qt6-scxml-dev qt6-tools-dev qt6-tools-dev-tools
  qt6-l10n-tools qt6-translations-l10n libqt6svg6
  libxkbcommon-dev  # looked for by Qt's Gui package while the build is configured
  libace-dev libace-ssl-dev libssl-dev
  libprotobuf-dev protobuf-compiler
  libhunspell-dev hunspell-en-us
  libboost-dev libboost-date-time-dev libboost-regex-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang-14 libclang-rt-14-dev
  python3 python3-protobuf python3-cryptography tzdata
  xvfb xauth
  poppler-utils hunspell
  libnss3-tools
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
    missing+=("$p")
  fi
done

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
updated=false
apt_install() {
  if [ "$updated" = false ]; then
    $SUDO apt-get update -qq
    updated=true
  fi
  # No questions; and debconf's note that it delays configuring packages without apt-utils is
  # harmless, so it is not shown.
  $SUDO env DEBIAN_FRONTEND=noninteractive DEBCONF_NOWARNINGS=yes \
    apt-get install -y --no-install-recommends "$@"
}

if [ ${#missing[@]} -gt 0 ]; then
  apt_install "${missing[@]}"
fi

# The editor's icon set, the one thing not taken from Debian: the publisher's release of
# material-design-icons from the npm registry, fetched by npm's own client and checked against
# the integrity value below. It is kept in the user's cache, outside the work tree, so that
# rebuilds fetch nothing; the build unpacks its SVG files (client/resources/CMakeLists.txt).
icons_package="material-design-icons@3.0.1"
icons_integrity="sha512-t19Z+QZBwSZulxptEu05kIm+UyfIdJY1JDwI+nx02j269m6W414whiQz9qfvQIiLrdx71RQv+T48nHhuQXOCIQ=="
icons_cache="${XDG_CACHE_HOME:-$HOME/.cache}/dorvanel"
icons_archive="$icons_cache/material-design-icons-3.0.1.tgz"
integrity_of() {
  python3 -c 'import base64, hashlib, sys
print("sha512-" + base64.b64encode(hashlib.sha512(open(sys.argv[1], "rb").read()).digest()).decode())' "$1"
}
if [ ! -f "$icons_archive" ] || [ "$(integrity_of "$icons_archive")" != "$icons_integrity" ]; then
  # Where Node.js brings its own npm, Debian's npm package conflicts with it: look for the
  # command, not for the package.
  if ! command -v npm >/dev/null 2>&1; then
    apt_install npm
  fi
  mkdir -p "$icons_cache"
  fetch="$(mktemp -d)"
  trap 'rm -rf "$fetch"' EXIT
  (cd "$fetch" && npm pack --ignore-scripts --silent "$icons_package" >/dev/null)
  fetched="$fetch/material-design-icons-3.0.1.tgz"
  if [ ! -f "$fetched" ]; then
    echo "install-deps: npm did not fetch $icons_package" >&2
    exit 1
  fi
  actual="$(integrity_of "$fetched")"
  if [ "$actual" != "$icons_integrity" ]; then
    echo "install-deps: $icons_package fails its integrity check" >&2
    echo "  expected $icons_integrity" >&2
    echo "  received $actual" >&2
    exit 1
  fi
  mv "$fetched" "$icons_archive"
fi

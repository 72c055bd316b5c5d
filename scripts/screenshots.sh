#!/usr/bin/env bash
# Regenerates the README's screenshots in docs/: the log-on dialog and the logged-on console,
# taken under Xvfb from the program running against the loopback test server with a demo account.
# Builds first (as scripts/build.sh does); settings go to a throwaway home.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${DORVANEL_BUILD_DIR:-$root/build}"
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$root/docs"
# The web engine refuses to run as root with its sandbox: only then is the sandbox turned off.
# The browser's screenshot trusts the test CA through an NSS database under HOME: a throwaway one.
sandbox=()
if [ "$(id -u)" -eq 0 ]; then sandbox=(QTWEBENGINE_DISABLE_SANDBOX=1); fi
mkdir -p "$work/home"
env -u QT_QPA_PLATFORM HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work" \
  "${sandbox[@]}" xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$build/tests/client/console_screenshots" "$root/docs"
env -u QT_QPA_PLATFORM XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work" \
  xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$build/tests/library/gui/textpanes/editing_screenshots" "$root/docs"
env -u QT_QPA_PLATFORM XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work" \
  xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$build/tests/library/gui/search/search_screenshots" "$root/docs"

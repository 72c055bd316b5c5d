#!/usr/bin/env bash
# Installs what is missing, builds, and starts the client.
#
#   bash scripts/run.sh           the client, with the user's own settings
#   bash scripts/run.sh --demo    the client against the loopback test server with a demo account
#
# With --demo the test server (tests/peer) is started on 127.0.0.1 with a demo account whose user
# name and password are printed, and serves the demo's web pages over https on 127.0.0.1 (the
# demo document's URL attachments name them). The client gets a throwaway home and settings that
# point it at the server, and trusts the server's test CA for this run only: SSL_CERT_FILE is set
# for the client process alone, and the embedded browser, which reads its trust from an NSS
# database under HOME, gets one in the throwaway home (certutil, Debian's libnss3-tools). Nothing
# accepts a certificate error. The server stops when the client exits. On a machine without a
# display, run it under xvfb-run. Other arguments go to the client.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${DORVANEL_BUILD_DIR:-$root/build}"

demo=0
arguments=()
for argument in "$@"; do
  if [ "$argument" = "--demo" ]; then demo=1; else arguments+=("$argument"); fi
done

bash "$root/scripts/install-deps.sh"
# Only what this run needs: the program (with its web browser module), and for the demo the
# schema's Python modules that the test server reads. scripts/test.sh builds the rest into the
# same folder.
targets="DorvanelClient"
if [ "$demo" -eq 1 ]; then targets="$targets dorvanel_schema_python"; fi
if [ ! -x "$build/client/DorvanelClient" ]; then
  echo "The first build compiles the client and takes some minutes (about 5 on a machine with" \
    "two cores, about 20 with one); later runs build only what changed."
fi
DORVANEL_BUILD_TARGETS="$targets" bash "$root/scripts/build.sh"
client="$build/client/DorvanelClient"
# The web engine refuses to run as root with its sandbox: only then is the sandbox turned off.
if [ "$(id -u)" -eq 0 ]; then
  export QTWEBENGINE_DISABLE_SANDBOX=1
fi

if [ "$demo" -eq 0 ]; then
  exec "$client" "${arguments[@]}"
fi

python=/usr/bin/python3
work="$(mktemp -d)"
peer_pid=""
cleanup() {
  if [ -n "$peer_pid" ] && kill -0 "$peer_pid" 2>/dev/null; then
    kill "$peer_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

# The test server, with its control channel on a pair of pipes: it stops when its input ends.
coproc PEER {
  PYTHONPATH="$root/tests/peer" exec "$python" -m dorvanelpeer \
    --config "$build/tests/peer/buildconfig.json" --ca-dir "$work/ca" \
    --schema-dir "$build/tests/peer/pb"
}
peer_pid="$PEER_PID"
json_field() { "$python" -c 'import json, sys; print(json.loads(sys.argv[1])[sys.argv[2]])' "$1" "$2"; }

read -r ready <&"${PEER[0]}"
port="$(json_field "$ready" port)"
ca_file="$(json_field "$ready" ca_file)"

user="demo"
password="$("$python" -c 'import secrets; print(secrets.token_urlsafe(9))')"
add_user="$("$python" -c '
import json, sys
print(json.dumps({"cmd": "add_user", "name": sys.argv[1], "password": sys.argv[2],
                  "record": {"user_first_name": "Demo", "user_last_name": "User",
                             "user_security_descriptor": {"audits": 0x1FFFFE}}}))' \
  "$user" "$password")"
printf '%s\n' "$add_user" >&"${PEER[1]}"
read -r answer <&"${PEER[0]}"
if [ "$(json_field "$answer" ok)" != "True" ]; then
  echo "The test server did not take the demo account: $answer" >&2
  exit 1
fi
# The demo data around the account: folders, documents, messages, colleagues and groups.
printf '{"cmd": "seed_demo", "user_id": %s}\n' "$(json_field "$answer" user_id)" >&"${PEER[1]}"
read -r answer <&"${PEER[0]}"
if [ "$(json_field "$answer" ok)" != "True" ]; then
  echo "The test server did not take the demo data: $answer" >&2
  exit 1
fi
folder_key_passcode="$(json_field "$answer" folder_key_passcode)"

# The demo's web pages on the loopback https server (the demo data has started it).
printf '{"cmd": "seed_demo_web"}\n' >&"${PEER[1]}"
read -r answer <&"${PEER[0]}"
if [ "$(json_field "$answer" ok)" != "True" ]; then
  echo "The test server did not serve the demo web pages: $answer" >&2
  exit 1
fi
web_port="$(json_field "$answer" https_port)"

# A home for this run only, whose NSS database makes the embedded browser trust the test CA.
home="$work/home"
nssdb="sql:$home/.pki/nssdb"
mkdir -p "$home/.pki/nssdb"
certutil -N -d "$nssdb" --empty-password
certutil -A -d "$nssdb" -n "Dorvanel demo test CA" -t "C,," -a -i "$ca_file"

# A settings home for this run only, pointing at the test server.
settings="$work/config/Pellidor Works Inc"
mkdir -p "$settings"
cat > "$settings/DorvanelClient.conf" <<CONF
[NetworkSettings]
ServerName=127.0.0.1
ServerPort=$port
CONF

echo "Demo server on 127.0.0.1:$port"
echo "  user name: $user"
echo "  password:  $password"
echo "  passcode of Ed Evans's folder key \"Team share\": $folder_key_passcode"
echo "Demo web pages: https://localhost:$web_port/markets/2024 and the other URL attachments of the \"Quarterly report\""

status=0
HOME="$home" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$work}" \
  SSL_CERT_FILE="$ca_file" "$client" "${arguments[@]}" || status=$?

# Ending the control channel's input stops the server.
exec {PEER[1]}>&-
wait "$peer_pid" 2>/dev/null || true
peer_pid=""
exit "$status"

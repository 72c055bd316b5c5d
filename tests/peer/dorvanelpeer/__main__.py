"""python3 -m dorvanelpeer --config BUILDCONFIG.json --ca-dir DIR [--schema-dir DIR]

Starts the peer, prints one JSON line {"ready": true, "port": ..., "host": ..., "ca_file": ...}
and then serves the control channel on standard input and output until standard input ends."""

import argparse
import json
import os
import sys
import threading


def main():
    parser = argparse.ArgumentParser(prog="dorvanelpeer")
    parser.add_argument("--config", required=True, help="the build's peer configuration (JSON)")
    parser.add_argument("--ca-dir", required=True, help="where the test CAs are kept")
    parser.add_argument("--schema-dir", default=os.environ.get("DORVANEL_SCHEMA_PY_DIR"),
                        help="the generated _pb2 modules of the schema")
    arguments = parser.parse_args()
    with open(arguments.config, encoding="utf-8") as config_file:
        config = json.load(config_file)
    schema_dir = arguments.schema_dir or config.get("schema_dir")
    if schema_dir:
        sys.path.insert(0, schema_dir)

    from dorvanelpeer import control, webpages  # noqa: F401 (webpages adds its commands)
    from dorvanelpeer.handlers import load_all
    from dorvanelpeer.server import LOOPBACK, Peer

    load_all()
    peer = Peer(config, arguments.ca_dir)
    threading.Thread(target=peer.serve_forever, daemon=True).start()
    sys.stdout.write(json.dumps({"ready": True, "port": peer.port, "host": LOOPBACK,
                                 "ca_file": peer.authorities.ca_file()}) + "\n")
    sys.stdout.flush()
    control.run(peer)


if __name__ == "__main__":
    main()

#!/usr/bin/env bash
# Installs what is missing, builds, starts the sample data server on loopback and runs the
# monitor under Wine: on the user's X display, or on a private one with a screenshot.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

bash scripts/install-deps.sh
bash scripts/build.sh
exec env -u http_proxy -u https_proxy -u HTTP_PROXY -u HTTPS_PROXY PYTHONPATH=tests \
  /usr/bin/python3 -m scripts.demo "$@"

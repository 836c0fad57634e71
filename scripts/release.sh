#!/usr/bin/env bash
# Makes a release in build/release/ (scripts/make_release.py says what): the portable zip, the
# installer and the update files the data server publishes, signed with the release's key.
#
#   ZORBIT_RELEASE_KEY=/path/private.pem bash scripts/release.sh [--public] [-DNAME=value ...]
#
# The -D values override release/settings.cmake for this release. --public refuses a release
# whose downloads, maker's site or data servers the public cannot reach (loopback, as by
# default). With a code-signing certificate in ZORBIT_CODE_SIGNING_CERTIFICATE (PKCS#12) and its
# password in ZORBIT_CODE_SIGNING_PASSWORD, the programs, the uninstaller and the installer are
# signed too.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
exec env PYTHONPATH="$root" /usr/bin/python3 -m scripts.make_release "$@"

#!/usr/bin/env bash
# Installs what is missing, checks the sources' format, builds both configurations and runs
# every test: the native unit tests, a short run of every fuzz target, then the system tests
# that run the real programs and the release under Wine.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

bash scripts/install-deps.sh
bash scripts/check_format.sh
bash scripts/build.sh
# The release as a user gets it, signed with the build's test key, for the system tests that
# install it.
export ZORBIT_RELEASE_KEY="$root/build/keys/private.pem"
bash scripts/release.sh

(cd build/native && ctest --output-on-failure -j "$(nproc)")
# Each parser of outside input briefly under the fuzzer, so that a regression shows here.
bash scripts/fuzz.sh 3

# Debian's interpreter, which has Debian's pytest, whatever python3 comes first on PATH.
# Now and then Wine fails to start a program at all (its loader ends at once without a word,
# or a program neither shows nor asks for anything for half a minute); a test that fails gets
# one more run, so that a fault of ours, which fails both, is told from that. The log marks
# every rerun with an R.
env -u http_proxy -u https_proxy -u HTTP_PROXY -u HTTPS_PROXY -u no_proxy \
  /usr/bin/python3 -m pytest -q -rR --reruns 1 --reruns-delay 5

#!/usr/bin/env bash
# Builds both configurations: the native one (portable code and unit tests, sanitized) in
# build/native and the Windows programs (cross-compiled) in build/win64.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

cmake -S . -B build/native -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build/native

# Downloaded programs must be signed with the key built in: a release build names its public key
# in ZORBIT_UPDATE_PUBLIC_KEY; otherwise a test pair is made once in build/keys (never committed).
if [[ -z ${ZORBIT_UPDATE_PUBLIC_KEY:-} ]]; then
  [[ -f build/keys/private.pem ]] || python3 tools/signing/make_key.py build/keys
  ZORBIT_UPDATE_PUBLIC_KEY="$root/build/keys/public.pem"
fi

cmake -S . -B build/win64 -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DZORBIT_UPDATE_PUBLIC_KEY="$ZORBIT_UPDATE_PUBLIC_KEY" >/dev/null
cmake --build build/win64

#!/usr/bin/env bash
# Installs, from Debian's packages only, whatever the build and the tests need and the machine lacks.
set -euo pipefail

packages=(
  build-essential cmake ninja-build libgtest-dev googletest
  g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64
  wine wine64 xvfb xauth x11-utils xdotool imagemagick fonts-dejavu-core fonts-dejavu-extra
  locales python3 python3-pytest python3-pytest-rerunfailures python3-yaml tinyproxy fp-compiler
  clang libclang-rt-14-dev clang-format nsis osslsigncode nginx-light libgeo-metar-perl apache2-utils
  tzdata rsync
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# Wine takes its ANSI code page from the locale, and silently falls back to 1252 when the
# Czech locale has not been generated.
if ! locale -a 2>/dev/null | grep -qi '^cs_CZ\.utf-\?8$'; then
  sed -i 's/^# *\(cs_CZ.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^cs_CZ.UTF-8 UTF-8' /etc/locale.gen || echo 'cs_CZ.UTF-8 UTF-8' >>/etc/locale.gen
  locale-gen >/dev/null
fi

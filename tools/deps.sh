#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
set -euo pipefail
packages=(g++ cmake ninja-build pkg-config libboost-dev libcurl4-openssl-dev nlohmann-json3-dev
  libpugixml-dev libssl-dev libjpeg62-turbo-dev libpng-dev libgtest-dev libgmock-dev
  libbenchmark-dev clang libclang-rt-14-dev libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev
  fonts-dejavu-core xvfb jq)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  echo "installing: ${missing[*]}"
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
fi

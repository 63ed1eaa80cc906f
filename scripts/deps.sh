#!/usr/bin/env bash
# Installs the Debian packages rackshot builds with, when any is missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config ccache
  nlohmann-json3-dev libpugixml-dev libcurl4-openssl-dev libsqlite3-dev libzip-dev libbullet-dev
  libglm-dev libfmt-dev googletest libgtest-dev libgmock-dev libbenchmark-dev zip
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "rackshot: installing ${missing[*]}" >&2
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"

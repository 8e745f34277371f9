#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing the client need.
# Idempotent: does nothing when every package is present; refreshes the package
# lists only when something is missing.
set -euo pipefail

PACKAGES=(
  cmake ninja-build pkg-config ccache mold g++ clang-19 libclang-rt-19-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libx11-dev libepoxy-dev libgl-dev libegl-dev libgl1-mesa-dri libegl-mesa0
  xvfb xauth xdotool
  libopenal-dev libmpg123-dev libsndfile1-dev
  libjpeg62-turbo-dev libpng-dev zlib1g-dev
  libfreetype-dev libfontconfig-dev fonts-nanum fonts-dejavu-core
  liblua5.1-0-dev lua5.1
  libtinygltf-dev libavcodec-dev libavformat-dev libswscale-dev libswresample-dev
  libfmt-dev nlohmann-json3-dev libminizip-dev
  imagemagick sox python3
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "install-deps: installing ${missing[*]}" >&2
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y --no-install-recommends "${missing[@]}"

#!/usr/bin/env bash
# Installs what is missing, builds the client (release), writes the small
# sample world with the project's own data writers and starts the client in it.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

bash scripts/install-deps.sh

export CCACHE_BASEDIR="$root"
export CCACHE_DIR="${CCACHE_DIR:-${HOME:-$root/build}/.cache/quorvane-ccache}"

cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"

world="$root/build/release/sample-world"
if [ -x build/release/tools/sample-world/qv-sample-world ]; then
  build/release/tools/sample-world/qv-sample-world "$world"
fi
mkdir -p "$world"
cd "$world"
exec "$root/build/release/src/shell/quorvane" "$@"

#!/usr/bin/env bash
# Installs what is missing, builds the client (release), writes the files of
# the small sample world that are missing with the project's own data writers
# and starts the client inside it. Files already in the sample world are never
# replaced: edit them freely.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

bash scripts/install-deps.sh

export CCACHE_BASEDIR="$root"
export CCACHE_DIR="${CCACHE_DIR:-${HOME:-$root/build}/.cache/quorvane-ccache}"

cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"

world="$root/build/release/sample-world"
build/release/tools/sample-world/qv-sample-world "$world"
echo "quorvane: running in the sample world $world" >&2
cd "$world"
exec "$root/build/release/src/shell/quorvane" "$@"

#!/usr/bin/env bash
# Configures and builds the project into build/ (Release with debug info, Ninja, two jobs).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${LARIME_BUILD_DIR:-$here/build}"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null
cmake --build "$build" -j "${LARIME_JOBS:-2}"

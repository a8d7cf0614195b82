#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (headless tests and the Xvfb smoke tests).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/install-deps.sh"
"$here/scripts/build.sh"
cd "${LARIME_BUILD_DIR:-$here/build}"
ctest --output-on-failure -j 2 "$@"

#!/usr/bin/env bash
# Installs what is missing, builds, and starts the editor (arguments are passed on, e.g. a project file).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/install-deps.sh"
"$here/scripts/build.sh"
exec "${LARIME_BUILD_DIR:-$here/build}/bin/larime" "$@"

#!/usr/bin/env bash
# Builds the game and starts it from its run tree (build/run/export/game/bin).
set -euo pipefail
VANTOR_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
. "$VANTOR_ROOT/tools/sh/setup.sh"
vantor_install_packages
vantor_build "$VANTOR_ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cd "$VANTOR_ROOT/build/run/export/game/bin"
exec ./ProjectVantor "$@"

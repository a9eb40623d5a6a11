#!/usr/bin/env bash
# Installs what is missing, builds in release and starts the game. Arguments go to romp,
# e.g. ./run.sh --frames 600
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh
./scripts/build.sh release
exec ./build/release/src/apps/romp/romp "$@"

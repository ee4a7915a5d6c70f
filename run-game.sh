#!/usr/bin/env bash
# Builds the game (Release) and starts it; extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")"
tools/deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build/release --target marble-isles
exec build/release/marble-isles --assets assets "$@"

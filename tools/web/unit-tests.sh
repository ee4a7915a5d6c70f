#!/usr/bin/env bash
# The unit tests built for wasm and run under node (the machine's files in reach), but for the
# cases the platform cannot do (tools/web/unit-tests.txt says which and why).
set -euo pipefail
cd "$(dirname "$0")/../.."
cache=$(realpath -m "${MARBLE_WEB_CACHE:-build/web-deps}")
tools/web/deps.sh "$cache"
prefix="$cache/prefix"
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S . -B build/web-tests -G Ninja -DCMAKE_BUILD_TYPE=Release -DMARBLE_BENCH=OFF \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" > build/web-tests-configure.log 2>&1 ||
  { cat build/web-tests-configure.log; exit 1; }
cmake --build build/web-tests --target marble-tests
skip=$(sed -e 's/#.*//' -e 's/[[:space:]]//g' -e '/^$/d' tools/web/unit-tests.txt | paste -sd:)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# The fetch of node 18+ cannot read a local file; the wasm is read the older way.
HOME="$scratch" XDG_DATA_HOME="$scratch" node --no-experimental-fetch build/web-tests/marble-tests.js \
  --gtest_filter="-$skip" --gtest_brief=1

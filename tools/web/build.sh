#!/usr/bin/env bash
# The browser version: builds build/web/marble-isles.html (.js, .wasm, .data, and cjk-font.* for
# Chinese and Korean) with Debian's emscripten, the libraries built once by tools/web/deps.sh.
#   tools/web/build.sh           build
#   tools/web/build.sh --serve   build, then serve it on http://127.0.0.1:8080/marble-isles.html
#   tools/web/build.sh --test    build, then play it in headless Chromium (tools/web/test/)
set -euo pipefail
cd "$(dirname "$0")/../.."
cache=$(realpath -m "${MARBLE_WEB_CACHE:-build/web-deps}")
tools/web/deps.sh "$cache"
prefix="$cache/prefix"
export NODE_PATH=/usr/share/nodejs # Debian's node modules, for emscripten's own tools
emcmake cmake -S . -B build/web -G Ninja -DCMAKE_BUILD_TYPE=Release -DMARBLE_TESTS=OFF -DMARBLE_BENCH=OFF \
  -DMARBLE_ASSETS_AT=/assets \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" > build/web-configure.log 2>&1 ||
  { cat build/web-configure.log; exit 1; }
cmake --build build/web
for f in marble-isles.wasm marble-isles.data marble-isles.js cjk-font.data; do
  printf 'web: %-18s %6d KiB, %6d KiB gzipped\n' "$f" $(( $(stat -c %s "build/web/$f") / 1024 )) \
    $(( $(gzip -9 -c "build/web/$f" | wc -c) / 1024 ))
done
case "${1:-}" in
  --serve)
    echo "web: http://127.0.0.1:8080/marble-isles.html"
    exec python3 -m http.server --bind 127.0.0.1 --directory build/web 8080 ;;
  --test)
    tools/web/test/run.sh build/web ;;
esac

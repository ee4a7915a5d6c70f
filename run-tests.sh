#!/usr/bin/env bash
# Builds and runs every test twice: Release, then Debug with AddressSanitizer and UBSan.
set -euo pipefail
cd "$(dirname "$0")"
tools/deps.sh
jobs=$(nproc)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/data" "$scratch/home"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Leaks inside system libraries (D-Bus under the windowed build) are not ours to fix.
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan-system.supp:print_suppressions=0"
for config in release asan; do
  if [ "$config" = release ]; then
    cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
  else
    cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMARBLE_SANITIZE=ON
  fi
  cmake --build "build/$config"
  # Tests never need a display or a sound card, and never write to the real home.
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$scratch/data" HOME="$scratch/home" \
    ctest --test-dir "build/$config" --output-on-failure -j "$jobs"
done
# The installed game runs from outside the source tree on its installed assets.
cmake --install build/release --prefix "$scratch/prefix" > /dev/null
(cd "$scratch" && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$scratch/data" HOME="$scratch/home" \
  "$scratch/prefix/bin/marble-isles" --headless --frames 200 --no-audio --save-dir "$scratch/installed-save" \
  > "$scratch/installed.log" 2>&1) || { cat "$scratch/installed.log"; echo "installed game failed"; exit 1; }
grep -q "assets: $scratch/prefix/share/marble-isles/assets" "$scratch/installed.log" &&
  grep -q "procedure: ProcedureMenu" "$scratch/installed.log" ||
  { cat "$scratch/installed.log"; echo "installed game did not reach the menu on its installed assets"; exit 1; }
echo "installed game: reached the menu from $scratch/prefix"
# The browser build, its test in headless Chromium and the unit tests under node, when asked for.
if [ "${MARBLE_WEB:-0}" = 1 ]; then
  tools/web/build.sh --test
  tools/web/unit-tests.sh
fi

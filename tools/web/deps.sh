#!/usr/bin/env bash
# Builds the libraries the browser version links, with Debian's emscripten, from Debian's own
# source packages, once, into a cache folder: SDL2, SDL2_image, freetype, SDL2_ttf, SDL2_mixer,
# Box2D, pugixml and GoogleTest (static, for wasm). The header-only nlohmann-json and tweeny come from their
# Debian -dev packages. The system's apt sources are left as they are: the source indices go into a
# private apt configuration made from the system's own mirror list.
#   tools/web/deps.sh [CACHE]        (default: build/web-deps)
set -euo pipefail
cd "$(dirname "$0")/../.."
cache=$(realpath -m "${1:-build/web-deps}")
prefix="$cache/prefix"
[ -f "$prefix/.complete" ] && { echo "web deps: ready in $prefix"; exit 0; }

packages=(emscripten dpkg-dev nlohmann-json3-dev libtweeny-dev cmake ninja-build)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=(); [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

# Debian's source packages, through a private apt configuration.
src="$cache/src"
apt="$cache/apt"
mkdir -p "$src" "$apt/sources.list.d" "$apt/lists/partial" "$apt/cache/archives/partial"
found=0
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] || continue
  grep -q "^Types:.*deb" "$f" || continue
  sed -e 's/^Types:.*/Types: deb-src/' "$f" > "$apt/sources.list.d/$(basename "$f")"; found=1
done
if [ -f /etc/apt/sources.list ] && grep -q "^deb " /etc/apt/sources.list; then
  grep "^deb " /etc/apt/sources.list | sed 's/^deb /deb-src /' > "$apt/sources.list.d/system-src.list"; found=1
fi
[ "$found" = 1 ] || { echo "web deps: no apt sources found to read the source packages from" >&2; exit 1; }
cat > "$apt/apt.conf" <<CONF
Dir::Etc::SourceList "/dev/null";
Dir::Etc::SourceParts "$apt/sources.list.d";
Dir::State::Lists "$apt/lists";
Dir::Cache "$apt/cache";
CONF
export APT_CONFIG="$apt/apt.conf"
apt-get update -o Debug::NoLocking=1 -qq
(cd "$src" && for p in libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer box2d freetype pugixml googletest; do
   ls -d "$src"/*/ 2>/dev/null | grep -q "/${p#lib}-\|/$p-" || apt-get source -qq "$p" 2>&1 | grep -v "unsandboxed" || true
 done)
unset APT_CONFIG
dir_of() { ls -d "$src"/$1-[0-9]*/ | head -1; }

# Emscripten's tools run on the machine's node; Debian's node modules live here.
export NODE_PATH=/usr/share/nodejs
common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix"
        -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF)
build() { # name source-dir cmake-args...
  local name=$1 dir=$2; shift 2
  echo "web deps: $name"
  emcmake cmake -S "$dir" -B "$cache/build/$name" "${common[@]}" "$@" > "$cache/build-$name.log" 2>&1 &&
    cmake --build "$cache/build/$name" >> "$cache/build-$name.log" 2>&1 &&
    cmake --install "$cache/build/$name" >> "$cache/build-$name.log" 2>&1 ||
    { tail -30 "$cache/build-$name.log"; echo "web deps: $name failed (log: $cache/build-$name.log)" >&2; exit 1; }
}
mkdir -p "$cache/build"
build sdl2 "$(dir_of libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
build freetype "$(dir_of freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build sdl2_image "$(dir_of libsdl2-image)" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_JPG_SAVE=OFF -DSDL2IMAGE_PNG_SAVE=OFF \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF
# stb decodes JPEG and PNG itself, yet the installed config still asks for libjpeg and libpng.
sed -i -e 's/^if(SDL2IMAGE_\(JPG\|PNG\) AND NOT SDL2IMAGE_VENDORED/if(SDL2IMAGE_\1 AND NOT SDL2IMAGE_BACKEND_STB AND NOT SDL2IMAGE_VENDORED/' \
  "$prefix/lib/cmake/SDL2_image/SDL2_imageConfig.cmake"
build sdl2_ttf "$(dir_of libsdl2-ttf)" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
build sdl2_mixer "$(dir_of libsdl2-mixer)" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF \
  -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_WAVPACK=OFF
build box2d "$(dir_of box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF
build pugixml "$(dir_of pugixml)" -DPUGIXML_BUILD_TESTS=OFF
# For the unit tests built for wasm and run under node.
build googletest "$(dir_of googletest)" -Dgtest_disable_pthreads=ON -DBUILD_GMOCK=ON
mkdir -p "$prefix/include"
cp -r /usr/include/nlohmann "$prefix/include/"
cp -r /usr/include/tweeny* "$prefix/include/" 2>/dev/null || true
[ -d /usr/share/cmake/nlohmann_json ] && mkdir -p "$prefix/share/cmake" && cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
touch "$prefix/.complete"
echo "web deps: ready in $prefix"

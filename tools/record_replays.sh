#!/usr/bin/env bash
# Records the replays the test suite plays back (tests/fixtures/replays/): a won level, a lost level
# with a revive taken, and a level played with boosters. Run it when a change to the game's rules is
# meant to change how these levels play, and say why in the commit.
#   tools/record_replays.sh [GAME]        (default: build/release/marble-isles)
set -euo pipefail
cd "$(dirname "$0")/.."
game=$(realpath "${1:-build/release/marble-isles}")
out=tests/fixtures/replays
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
play() { # save-folder level seed [--record FILE] -- env...
  local save=$1 level=$2 seed=$3; shift 3
  local args=()
  while [ $# -gt 0 ] && [ "$1" != -- ]; do args+=("$1"); shift; done
  [ $# -gt 0 ] && shift
  mkdir -p "$scratch/$save"
  env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy HOME="$scratch" XDG_DATA_HOME="$scratch" \
    MARBLE_AUTOPLAY_LEVELS=1 "$@" "$game" --headless --no-audio --autoplay --level "$level" --seed "$seed" \
    --save-dir "$scratch/$save" "${args[@]}" 2>/dev/null | grep '^level '
}
play win 1 7 --record "$out/win-level-1.replay"
# A revive needs coins: the save first buys the beginner pack from the sandbox store.
mkdir -p "$scratch/defeat"
env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy HOME="$scratch" XDG_DATA_HOME="$scratch" MARBLE_DEV_SERVICE=buy \
  "$game" --headless --no-audio --iap=approve --frames 600 --save-dir "$scratch/defeat" > /dev/null 2>&1
play defeat 3 7 --record "$out/defeat-with-revive-level-3.replay" -- MARBLE_AUTOPLAY_FIRE=0 MARBLE_AUTOPLAY_REVIVES=1
# The bot's booster top-up changes the record outside the input: it is done in a run before the
# recorded one, which then finds the boosters already there.
play boosters 1 7 -- MARBLE_AUTOPLAY_STOCK=3 > /dev/null
play boosters 24 7 --record "$out/boosters-level-24.replay" -- MARBLE_AUTOPLAY_STOCK=3
ls -l "$out"/*.replay

#!/usr/bin/env bash
# Window figures of the bot playing level 20 under Xvfb in an 800x1000 window: CPU seconds per wall
# second and resident memory over 25 s of play, and the game's own launch-to-menu line; three runs,
# median of each. usage: bench/window_figures.sh [game flags...]   (run from the repository root)
set -uo pipefail
game=${GAME:-build/release/marble-isles}
runs=${RUNS:-3}
span=${SPAN:-25}
out=$(mktemp -d)
cpu=() rss=() start=()
for r in $(seq 1 "$runs"); do
  log=$out/run$r.log
  MARBLE_AUTOPLAY_LEVELS=1 xvfb-run -a -s "-screen 0 1080x1920x24" \
    "$game" --assets assets --autoplay --level 20 --seed 7 --size 800x1000 --save-dir "$out/save$r" "$@" \
    >"$out/run$r.out" 2>"$log" &
  runner=$!
  pid=""
  for _ in $(seq 1 200); do
    pid=$(pgrep -n -f "^$game .*--save-dir $out/save$r" || true)
    [ -n "$pid" ] && grep -q "procedure: ProcedureMain" "$log" 2>/dev/null && break
    sleep 0.05
  done
  [ -z "$pid" ] && { echo "run $r: game did not start"; cat "$log"; continue; }
  sleep 1 # the level's load and roll-in
  tick=$(getconf CLK_TCK)
  t0=$(awk '{print $14+$15}' /proc/$pid/stat); w0=$(date +%s.%N)
  sleep "$span"
  t1=$(awk '{print $14+$15}' /proc/$pid/stat); w1=$(date +%s.%N)
  kb=$(awk '/VmRSS/{print $2}' /proc/$pid/status)
  threads=$(awk '/Threads/{print $2}' /proc/$pid/status)
  kill "$pid" 2>/dev/null; wait "$runner" 2>/dev/null
  c=$(echo "($t1-$t0)/$tick/($w1-$w0)" | bc -l)
  s=$(grep -o "menu interactive after [0-9]*" "$log" | grep -o "[0-9]*$" || echo "?")
  cpu+=("$c"); rss+=("$kb"); start+=("$s")
  printf "run %d: cpu/wall %.3f  rss %.1f MiB  threads %s  menu after %s ms  (%s)\n" "$r" "$c" \
    "$(echo "$kb/1024" | bc -l)" "$threads" "$s" "$(grep -m1 -E '^(sdl|render): ' "$log" | tr '\n' ' ')"
done
med() { printf "%s\n" "$@" | sort -g | awk '{a[NR]=$1} END{print a[int((NR+1)/2)]}'; }
printf "median: cpu/wall %.3f  rss %.1f MiB  menu after %s ms\n" "$(med "${cpu[@]}")" \
  "$(echo "$(med "${rss[@]}")/1024" | bc -l)" "$(med "${start[@]}")"
grep -hE "^(sdl|render|startup|audio)" "$out"/run1.log
rm -rf "$out"

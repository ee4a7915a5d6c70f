#!/usr/bin/env bash
# Builds the loaders' fuzz targets with clang's libFuzzer (build/fuzz) and runs each for SECONDS
# (default 30), at most JOBS at a time (default 6), on a seed corpus made from the shipped assets.
#   tools/fuzz.sh [SECONDS] [JOBS]
# A finding stops that target and leaves its input in build/fuzz/findings/<target>/; the summary
# lists per target the runs, the corpus size, and any crash, slow input (> 1 s) or sanitizer report.
set -uo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
jobs=${2:-6}
tools/deps.sh --fuzz
export CCACHE_BASEDIR=$PWD
cmake -S . -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Release -DMARBLE_FUZZ=ON >/dev/null
cmake --build build/fuzz || exit 1

assets=assets/GameMain
out=build/fuzz
seed() { mkdir -p "$out/corpus/$1"; shift; for f in "$@"; do [ -f "$f" ] && cp "$f" "$out/corpus/$target/"; done; }
for target in FuzzLevelFile FuzzRailFile FuzzDataTable FuzzTemplate FuzzDictionary FuzzSaveRecord FuzzCommandLine; do
  mkdir -p "$out/corpus/$target" "$out/findings/$target"
done
target=FuzzLevelFile; seed $target $assets/InGameConfig/level*.json tests/fixtures/hardening/levels/*.json
target=FuzzRailFile; seed $target $assets/InGameConfig/rail*.json tests/fixtures/hardening/rail_*.json
target=FuzzDictionary; seed $target $assets/Localization/*/Dictionaries/*.xml $assets/Configs/DefaultDictionary.xml
target=FuzzSaveRecord; seed $target tests/fixtures/hardening/record_*/* tests/fixtures/hardening/record_out_of_range.json
# Command lines: arguments separated by NUL bytes.
printf -- '--help' > "$out/corpus/FuzzCommandLine/help"
printf -- '--frames\0003\000--help' > "$out/corpus/FuzzCommandLine/frames_help"
printf -- '--headless\000--size=720x1280\000--lang\000zh-cn\000--level\0003\000--boosters\000timebomb,landmine' \
  > "$out/corpus/FuzzCommandLine/many"
printf -- '--iap=decline\000--ads\000skip\000--record\000a.replay\000--bogus' > "$out/corpus/FuzzCommandLine/bad"
# Tables and templates carry a leading byte that picks the row type or the reader.
i=0
for f in $assets/DataTables/*.txt; do
  case $(basename "$f" .txt) in
    Area) k=0;; FirstGuide) k=1;; Items) k=2;; Music) k=3;; Pay) k=4;; Resurrection) k=5;; Scene) k=6;;
    Score) k=7;; Skills) k=8;; Sound) k=9;; Task) k=10;; UIForm) k=11;; UISound) k=12;; *) continue;;
  esac
  { printf "\\$(printf '%03o' $((k * 2)))"; cat "$f"; } > "$out/corpus/FuzzDataTable/$(basename "$f")"
done
for f in $(find $assets/Entities $assets/UI -name '*.json') $assets/Scenes/Main.json; do
  i=$((i + 1)); { printf '\000'; cat "$f"; } > "$out/corpus/FuzzTemplate/t$i.json"
done
{ printf '\001'; cat $assets/Configs/InputAcions.json; } > "$out/corpus/FuzzTemplate/actions.json"
# A record written by the game itself.
save=$(mktemp -d)
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy build/release/marble-isles --headless --frames 30 \
  --no-audio --save-dir "$save" >/dev/null 2>&1 && cp "$save"/FenwoldUserData.dat "$out/corpus/FuzzSaveRecord/" 2>/dev/null
rm -rf "$save"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
run() {
  local t=$1
  "$out/$t" "$out/corpus/$t" -max_total_time="$seconds" -timeout=1 -rss_limit_mb=2048 -max_len=65536 \
    -artifact_prefix="$out/findings/$t/" -print_final_stats=1 > "$out/$t.log" 2>&1
  echo "$t exit $?" >> "$out/$t.log"
}
pids=()
for t in FuzzLevelFile FuzzRailFile FuzzDataTable FuzzTemplate FuzzDictionary FuzzSaveRecord FuzzCommandLine; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do sleep 1; done
  run $t &
  pids+=($!)
done
wait "${pids[@]}"
status=0
for t in FuzzLevelFile FuzzRailFile FuzzDataTable FuzzTemplate FuzzDictionary FuzzSaveRecord FuzzCommandLine; do
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$out/$t.log" | grep -o '[0-9]*$' | tail -1)
  corpus=$(ls "$out/corpus/$t" | wc -l)
  found=$(ls "$out/findings/$t" | wc -l)
  reports=$(grep -c 'ERROR: AddressSanitizer\|ERROR: LeakSanitizer\|runtime error:\|ALARM: working on the last Unit' "$out/$t.log")
  slowest=$(grep -o 'stat::slowest_unit_time_sec: *[0-9]*' "$out/$t.log" | grep -o '[0-9]*$' | tail -1)
  rss=$(grep -o 'stat::peak_rss_mb: *[0-9]*' "$out/$t.log" | grep -o '[0-9]*$' | tail -1)
  printf '%-16s %10s runs  corpus %5s  slowest %ss  peak %sMB  findings %s  sanitizer/timeout reports %s\n' \
    "$t" "${runs:-?}" "$corpus" "${slowest:-?}" "${rss:-?}" "$found" "$reports"
  [ "$found" -eq 0 ] && [ "$reports" -eq 0 ] || status=1
done
exit $status

#!/usr/bin/env bash
# Makes the level pack again from its inputs (app/tools/data/pack.json and the seeds below):
# levels 3-200 into assets/Level, each generated, solved, play-tested and replayed by the level
# tool. Levels 1 and 2 are hand-made (app/tools/data/level_*.markers.json). Run from the repository
# root after a release build. Every level is its own job with its own random sequence (from the
# seed and its id), so the jobs run in parallel, at most PACK_JOBS at a time (default 10), and give
# the same files in any order. PACK_TOOL and PACK_ASSETS name another build's level tool and assets
# (a copy keeps a long run safe from a rebuild meanwhile). PACK_LEVELS limits the run to some
# levels ("41 42 60").
set -euo pipefail
tool=${PACK_TOOL:-build/release/app/pocketpuzzle-levels}
assets=${PACK_ASSETS:-build/release/assets}
out=${1:-assets/Level}
jobs=${PACK_JOBS:-10}
seed=20261223
# Levels made on a seed of their own: no candidate of the first seed fitted the plan (55, 64 on two
# seeds, 65, 69 on three), the verifier's own solve found too little room in the level it gave (123,
# 164), or the level it gave stayed as easy as the Normal levels beside it (195).
declare -A seeds=([55]=$(( seed + 1 )) [64]=$(( seed + 2 )) [65]=$(( seed + 1 )) [69]=$(( seed + 2 ))
  [123]=$(( seed + 1 )) [164]=$(( seed + 1 )) [195]=$(( seed + 1 )))
levels=${PACK_LEVELS:-$(seq 200 -1 3)}
failed=0
running=0
for id in $levels; do
  if (( running >= jobs )); then
    wait -n || failed=1
    running=$(( running - 1 ))
  fi
  tour=$(( (id - 1) / 20 + 1 ))
  "$tool" -q --assets "$assets" generate --workers 1 --tour $tour --first $id --count 1 \
    --seed "${seeds[$id]:-$seed}" "$out" &
  running=$(( running + 1 ))
done
while (( running > 0 )); do
  wait -n || failed=1
  running=$(( running - 1 ))
done
exit $failed

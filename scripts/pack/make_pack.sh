#!/usr/bin/env bash
# Makes the level pack again from its inputs (app/tools/data/pack.json and the seeds below):
# levels 3-200 into assets/Level, each generated, solved and replayed by the level tool.
# Levels 1 and 2 are hand-made (app/tools/data/level_*.markers.json). Run from the repository root
# after a release build. The batches are independent (each has its own seed), so they run in
# parallel, at most PACK_JOBS at a time (default 10), and give the same files in any order.
# PACK_TOOL and PACK_ASSETS name another build's level tool and assets (a copy keeps a long run
# safe from a rebuild meanwhile).
set -euo pipefail
tool=${PACK_TOOL:-build/release/app/pocketpuzzle-levels}
assets=${PACK_ASSETS:-build/release/assets}
out=${1:-assets/Level}
jobs=${PACK_JOBS:-10}
seed=20261223
batches=()
add() { batches+=("$*"); }
add --tour 1 --first 3 --count 18 --seed $seed
add --tour 4 --first 61 --count 18 --seed $seed
# Tour 4 ran long on its first seed: levels 79 and 80 have one of their own.
add --tour 4 --first 79 --count 2 --seed $(( seed + 108 ))
add --tour 5 --first 81 --count 20 --seed $seed
add --tour 6 --first 101 --count 10 --seed $seed
add --tour 6 --first 111 --count 4 --seed $(( seed + 100 ))
add --tour 6 --first 115 --count 4 --seed $(( seed + 101 ))
add --tour 6 --first 119 --count 2 --seed $(( seed + 102 ))
add --tour 7 --first 121 --count 8 --seed $seed
# Levels 129-133 and 179-180 were made again on seeds of their own: the verifier's solver found
# too little room for error in the first ones.
for k in 0 1 2 3 4; do
  add --tour 7 --first $(( 129 + k )) --count 1 --seed $(( seed + 117 + k ))
done
add --tour 7 --first 134 --count 3 --seed $(( seed + 100 ))
add --tour 7 --first 137 --count 3 --seed $(( seed + 101 ))
add --tour 7 --first 140 --count 1 --seed $(( seed + 102 ))
# Tours 2, 3, 6, 7 and 8 were split to finish sooner: a first run, then batches on their own seeds.
add --tour 2 --first 21 --count 1 --seed $seed
# Level 22 found no playable layout on the first seed: levels 22-25 have seeds of their own.
add --tour 2 --first 22 --count 2 --seed $(( seed + 103 ))
add --tour 2 --first 24 --count 2 --seed $(( seed + 106 ))
add --tour 3 --first 41 --count 6 --seed $seed
add --tour 8 --first 141 --count 5 --seed $seed
for k in 0 1 2; do
  add --tour 2 --first $(( 26 + k * 5 )) --count 5 --seed $(( seed + 100 + k ))
  add --tour 8 --first $(( 146 + k * 5 )) --count 5 --seed $(( seed + 100 + k ))
done
add --tour 3 --first 47 --count 5 --seed $(( seed + 100 ))
add --tour 3 --first 52 --count 5 --seed $(( seed + 101 ))
add --tour 3 --first 57 --count 4 --seed $(( seed + 102 ))
for t in 9 10; do
  for k in 0 1 2 3 4; do
    if (( t == 9 && k == 4 )); then continue; fi
    add --tour $t --first $(( (t - 1) * 20 + 1 + k * 4 )) --count 4 --seed $(( seed + k ))
  done
done
add --tour 9 --first 177 --count 2 --seed $(( seed + 4 ))
add --tour 9 --first 179 --count 1 --seed $(( seed + 122 ))
add --tour 9 --first 180 --count 1 --seed $(( seed + 123 ))
failed=0
running=0
for b in "${batches[@]}"; do
  if (( running >= jobs )); then
    wait -n || failed=1
    running=$(( running - 1 ))
  fi
  # shellcheck disable=SC2086
  "$tool" -q --assets "$assets" generate --workers 1 $b "$out" &
  running=$(( running + 1 ))
done
while (( running > 0 )); do
  wait -n || failed=1
  running=$(( running - 1 ))
done
exit $failed

#!/usr/bin/env bash
# Makes the level pack again from its inputs (app/tools/data/pack.json and the seeds below):
# levels 3-200 into assets/Level, each generated, solved and replayed by the level tool.
# Levels 1 and 2 are hand-made (app/tools/data/level_*.markers.json). Run from the repository root
# after a release build; the batches run in parallel.
set -euo pipefail
tool=build/release/app/pocketpuzzle-levels
out=${1:-assets/Level}
seed=20261223
run() { "$tool" -q --assets build/release/assets generate --workers 1 "$@" "$out"; }
run --tour 1 --first 3 --count 18 --seed $seed &
for t in 4 5; do
  run --tour $t --first $(( (t - 1) * 20 + 1 )) --count 20 --seed $seed &
done
run --tour 6 --first 101 --count 10 --seed $seed &
run --tour 6 --first 111 --count 4 --seed $(( seed + 100 )) &
run --tour 6 --first 115 --count 4 --seed $(( seed + 101 )) &
run --tour 6 --first 119 --count 2 --seed $(( seed + 102 )) &
run --tour 7 --first 121 --count 13 --seed $seed &
run --tour 7 --first 134 --count 3 --seed $(( seed + 100 )) &
run --tour 7 --first 137 --count 3 --seed $(( seed + 101 )) &
run --tour 7 --first 140 --count 1 --seed $(( seed + 102 )) &
# Tours 2, 3, 6, 7 and 8 were split to finish sooner: a first run, then three batches on their own seeds.
run --tour 2 --first 21 --count 5 --seed $seed &
run --tour 3 --first 41 --count 6 --seed $seed &
run --tour 8 --first 141 --count 5 --seed $seed &
for k in 0 1 2; do
  run --tour 2 --first $(( 26 + k * 5 )) --count 5 --seed $(( seed + 100 + k )) &
  run --tour 8 --first $(( 146 + k * 5 )) --count 5 --seed $(( seed + 100 + k )) &
done
run --tour 3 --first 47 --count 5 --seed $(( seed + 100 )) &
run --tour 3 --first 52 --count 5 --seed $(( seed + 101 )) &
run --tour 3 --first 57 --count 4 --seed $(( seed + 102 )) &
for t in 9 10; do
  for k in 0 1 2 3 4; do
    run --tour $t --first $(( (t - 1) * 20 + 1 + k * 4 )) --count 4 --seed $(( seed + k )) &
  done
done
wait

#!/usr/bin/env bash
# Runs every fuzz harness of a fuzz build for SECONDS each over its corpus, JOBS at a time, and
# prints per harness the inputs it ran; a crash, leak or hang keeps its input under
# fuzz-crashes/ and fails the run.  Usage: run.sh BUILD_DIR SECONDS [JOBS]
set -uo pipefail
build=${1:-build/fuzz}
seconds=${2:-20}
jobs=${3:-4}
shopt -s nullglob
bins=("$build"/tests/fuzz/fuzz_*)
if [ ${#bins[@]} -eq 0 ]; then
  echo "fuzz: no harnesses under $build/tests/fuzz" >&2
  exit 1
fi
mkdir -p "$build/fuzz-logs"

# One harness: its summary line goes to fuzz-logs/NAME.result.
one() {
  local bin=$1 build=$2 seconds=$3
  local name
  name=$(basename "$bin")
  name=${name#fuzz_}
  local corpus="$build/fuzz-corpus/$name" crashes="$build/fuzz-crashes/$name"
  local log="$build/fuzz-logs/$name.log"
  mkdir -p "$corpus" "$crashes"
  "$bin" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$crashes/" "$corpus" >"$log" 2>&1
  local status=$?
  local runs
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  if [ $status -eq 0 ]; then
    echo "fuzz $name: ${runs:-?} inputs in ${seconds} s, crashes 0" >"$build/fuzz-logs/$name.result"
  else
    {
      echo "fuzz $name: FAILED (status $status) after ${runs:-?} inputs; input kept in $crashes, log $log"
      grep -E "ERROR|SUMMARY|runtime error" "$log" | head -5
    } >"$build/fuzz-logs/$name.result"
  fi
}
export -f one
rm -f "$build"/fuzz-logs/*.result
printf '%s\n' "${bins[@]}" | xargs -P "$jobs" -I{} bash -c 'one "$@"' _ {} "$build" "$seconds"

passed=0
failed=0
for bin in "${bins[@]}"; do
  name=$(basename "$bin")
  result="$build/fuzz-logs/${name#fuzz_}.result"
  cat "$result"
  if grep -q ", crashes 0$" "$result"; then passed=$((passed + 1)); else failed=$((failed + 1)); fi
done
echo "fuzz: $passed passed, $failed failed"
[ $failed -eq 0 ]

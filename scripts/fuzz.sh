#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ (clang, libFuzzer with ASan and UBSan) in build/fuzz and
# runs each for SECONDS on its seeds in fuzz/corpus/NAME/, as many at once as there are cores,
# then prints per target how many inputs it ran and whether it found anything. New inputs go
# to build/fuzz-corpus/NAME/ (the seeds in the tree are only read); the last run's log and any
# input that broke the target go to build/fuzz-findings/NAME/. Exits nonzero when any target
# found something.
#
#   bash scripts/fuzz.sh [SECONDS_PER_TARGET]    (60 unless given)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
seconds=${1:-60}

cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DZORBIT_FUZZ=ON >/dev/null
mapfile -t targets < <(cd fuzz && ls -- *_fuzzer.cpp | sed 's/_fuzzer\.cpp$//')
cmake --build build/fuzz --target "${targets[@]/%/_fuzzer}"

# One target's run; its exit status is kept beside its log.
run_target() {
  local target=$1
  local scratch=build/fuzz-corpus/$target findings=build/fuzz-findings/$target
  mkdir -p "$scratch" "$findings"
  rm -f "$findings"/crash-* "$findings"/leak-* "$findings"/timeout-* "$findings"/oom-*
  local status=0
  # A single input that runs for seconds is a finding too (-timeout).
  "build/fuzz/fuzz/${target}_fuzzer" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$findings/" "$scratch" "fuzz/corpus/$target" >"$findings/run.log" 2>&1 ||
    status=$?
  echo "$status" >"$findings/status"
}

for target in "${targets[@]}"; do
  while (($(jobs -rp | wc -l) >= $(nproc))); do wait -n || true; done
  run_target "$target" &
done
wait

failed=()
for target in "${targets[@]}"; do
  findings=build/fuzz-findings/$target
  status=$(cat "$findings/status")
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$findings/run.log")
  if ((status == 0)); then
    printf '%-20s %12s runs  nothing found\n' "$target" "${runs:-?}"
  else
    printf '%-20s %12s runs  FOUND something (exit %d), see %s\n' "$target" "${runs:-?}" \
      "$status" "$findings/run.log"
    grep -E '^(Property broken|SUMMARY)|ERROR|runtime error|Test unit written' "$findings/run.log" || true
    failed+=("$target")
  fi
done

if ((${#failed[@]})); then
  echo "Fuzzing found something in: ${failed[*]}"
  exit 1
fi

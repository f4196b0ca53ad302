#!/bin/bash
# Builds the libFuzzer targets with clang and runs each one for a bounded
# time (first argument, seconds; default 20), several at once. A finding
# fails the run; its reproducer is kept under build/fuzz/findings/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
seconds=${1:-20}
jobs=$(nproc 2>/dev/null || echo 4)
dir=$root/build/fuzz

CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVELDORA_FUZZ=ON -DVELDORA_TESTS=OFF
cmake --build "$dir" -j "$jobs" --target fuzzers

list="$dir/fuzzers.txt"
if ! grep -q . "$list" 2>/dev/null; then
  echo "no fuzz targets"
  exit 0
fi
mkdir -p "$dir/findings" "$dir/logs"

run_one() {
  local name=$1 exe=$2 corpus=$3
  local work="$dir/work/$name" log="$dir/logs/$name.log"
  rm -rf "$work"
  mkdir -p "$work"
  # The scratch corpus comes first, so new inputs land there and the seed
  # corpus in the repository stays as it is.
  if ASAN_OPTIONS=detect_leaks=1 "$exe" -max_total_time="$seconds" -timeout=10 \
       -rss_limit_mb=2048 -artifact_prefix="$dir/findings/$name-" \
       "$work" "$corpus" >"$log" 2>&1; then
    echo "fuzz $name: ok ($(grep -o 'cov: [0-9]*' "$log" | tail -1))"
  else
    echo "fuzz $name: FAILED, see $log"
    tail -40 "$log"
    return 1
  fi
}

status=0
pids=()
while IFS='|' read -r name exe corpus; do
  [ -n "$name" ] || continue
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do sleep 0.5; done
  run_one "$name" "$exe" "$corpus" &
  pids+=($!)
done <"$list"
for p in "${pids[@]}"; do
  wait "$p" || status=1
done
exit $status

#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ (or $FUZZ_BUILD_DIR) and runs each
# on its corpus for a bounded time. A crash, leak, sanitizer report or time-out fails the
# script; the input that did it is left in the build folder (crash-*, leak-*, timeout-*).
#   scripts/fuzz.sh                 every target, FUZZ_SECONDS (default 60) each
#   scripts/fuzz.sh 600 fuzz_numedit  one target for ten minutes
#   FUZZ_SECONDS=0 scripts/fuzz.sh  only replays the corpora (seeds and kept crash inputs)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${FUZZ_BUILD_DIR:-$root/build-fuzz}"
seconds="${FUZZ_SECONDS:-60}"
if [ $# -gt 0 ]; then
  seconds="$1"
  shift
fi
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(fuzz_soap_envelope fuzz_http_response fuzz_numedit fuzz_localizer_ini
           fuzz_report_layout fuzz_search_predicate)
fi

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTALUS_FUZZ=ON -DTALUS_BUILD_TESTS=OFF -DTALUS_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j"${JOBS:-2}" --target "${targets[@]}"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
status=0
for target in "${targets[@]}"; do
  seeds="$root/fuzz/corpus/$target"
  found="$build/corpus/$target"
  mkdir -p "$found" "$build/artifacts"
  if [ "$seconds" -eq 0 ]; then
    args=(-runs=0 "$seeds")
  else
    # New inputs go to the build folder; the seeds in the repository stay as they are.
    args=(-max_total_time="$seconds" "$found" "$seeds")
  fi
  echo "== $target (${seconds}s)"
  if ! "$build/bin/$target" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$build/artifacts/$target-" "${args[@]}" \
      >"$build/artifacts/$target.log" 2>&1; then
    echo "$target FAILED; see $build/artifacts/$target.log" >&2
    tail -n 40 "$build/artifacts/$target.log" >&2
    status=1
  else
    grep -E '^stat::number_of_executed_units|^Done' "$build/artifacts/$target.log" || true
  fi
done
exit $status

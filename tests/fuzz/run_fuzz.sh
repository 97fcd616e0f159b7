#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (build/fuzz: ASan + UBSan + leak checking) and runs
# each on its seed corpus in tests/fuzz/corpus/<target>.
#   tests/fuzz/run_fuzz.sh [TARGET...]                  # the short run of ./test: a fixed number of inputs each
#   tests/fuzz/run_fuzz.sh --seconds 1800 [TARGET...]   # seconds per target (tools/fuzz/long_run.sh)
# New inputs go to build/fuzz/work/<target>, never into the seed corpus; a crash leaves its
# input in build/fuzz/artifacts/ and fails the run. A finding worth keeping is copied into the
# seed corpus by hand, after the fault is mended.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
seconds=
if [ "${1:-}" = "--seconds" ]; then
  seconds=$2
  shift 2
fi
all=(object_file data_reader object_template time_stamp script prefs image sound http_date camera_frame)
if [ $# -gt 0 ]; then targets=("$@"); else targets=("${all[@]}"); fi
# Inputs per target in the short run: a few seconds each, the whole pass well under a minute.
declare -A runs=([object_file]=20000 [data_reader]=4000 [object_template]=2000 [time_stamp]=100000
                 [script]=5000 [prefs]=300 [image]=20000 [sound]=20000
                 [http_date]=100000 [camera_frame]=20000)

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang \
  -DPAILLETTE_FUZZ=ON -DPAILLETTE_TESTS=OFF "${launcher[@]}" >/dev/null
cmake --build build/fuzz -j "${FUZZ_JOBS:-$(nproc)}" --target "${targets[@]/%/_fuzz}"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export SDL_AUDIODRIVER=dummy
mkdir -p build/fuzz/artifacts
for t in "${targets[@]}"; do
  work=build/fuzz/work/$t
  if [ -z "$seconds" ]; then
    rm -rf "$work"
    limit=(-runs="${runs[$t]}" -seed=1)
  else
    limit=(-max_total_time="$seconds")
  fi
  mkdir -p "$work"
  echo "fuzz $t: ${limit[*]}"
  if ! "build/fuzz/tests/fuzz/${t}_fuzz" "${limit[@]}" -max_len=8192 -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="build/fuzz/artifacts/$t-" -print_final_stats=0 "$work" "tests/fuzz/corpus/$t" \
      > "build/fuzz/$t.log" 2>&1; then
    tail -n 60 "build/fuzz/$t.log"
    echo "fuzz $t: FAILED (log build/fuzz/$t.log, input in build/fuzz/artifacts/)" >&2
    exit 1
  fi
  grep -E "^Done [0-9]+ runs" "build/fuzz/$t.log" || true
done

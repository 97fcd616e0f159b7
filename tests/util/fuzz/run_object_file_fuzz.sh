#!/usr/bin/env bash
# Builds the object-file reader's fuzz target with clang (libFuzzer + ASan + UBSan) and runs it.
#   tests/util/fuzz/run_object_file_fuzz.sh            # 60 s, the short run
#   tests/util/fuzz/run_object_file_fuzz.sh 1800       # a long run before a release
# The corpus grows in build/fuzz/object_file_corpus (seeded with small valid streams); a crash
# leaves its input in build/fuzz/ as crash-*.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../../.."
seconds=${1:-60}
out=build/fuzz
corpus=$out/object_file_corpus
mkdir -p "$corpus"

clang++ -std=c++20 -g -O1 -fno-omit-frame-pointer -fsanitize=fuzzer,address,undefined \
  -fno-sanitize-recover=undefined -Isrc \
  tests/util/fuzz/object_file_fuzz.cpp src/util/object_file.cpp -o "$out/object_file_fuzz"

header='\x00\x01\x00\x00\x00\xff\xff\xff\xff\x01\x00\x00\x00\x00\x00\x00\x00'
# (true, false, true) as the game writes it.
printf "${header}"'\x0f\x01\x00\x00\x00\x03\x00\x00\x00\x01\x01\x00\x01\x0b' > "$corpus/seed-bool-array"
# The same through the general array record.
printf "${header}"'\x07\x01\x00\x00\x00\x00\x01\x00\x00\x00\x02\x00\x00\x00\x00\x01\x01\x00\x0b' > "$corpus/seed-binary-array"
# A library, a class with a boolean and a reference to the root boolean array (id 3).
printf '\x00\x03\x00\x00\x00\xff\xff\xff\xff\x01\x00\x00\x00\x00\x00\x00\x00''\x0c\x02\x00\x00\x00\x03Lib''\x05\x01\x00\x00\x00\x01C\x02\x00\x00\x00\x01a\x01b\x00\x07\x01\x01\x02\x00\x00\x00''\x01\x09\x03\x00\x00\x00''\x0f\x03\x00\x00\x00\x01\x00\x00\x00\x01\x01\x0b' > "$corpus/seed-class"
# An object array holding nulls, a string and an inline boolean array.
printf '\x00\x02\x00\x00\x00\xff\xff\xff\xff\x01\x00\x00\x00\x00\x00\x00\x00''\x10\x01\x00\x00\x00\x04\x00\x00\x00\x0d\x02''\x0f\x02\x00\x00\x00\x01\x00\x00\x00\x01\x01''\x06\x05\x00\x00\x00\x01x\x0b' > "$corpus/seed-object-array"

ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  "$out/object_file_fuzz" -max_total_time="$seconds" -max_len=4096 -artifact_prefix="$out/" \
  -print_final_stats=1 "$corpus"

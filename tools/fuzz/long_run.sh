#!/usr/bin/env bash
# A long fuzzing session before a release: every target (or those named) for SECONDS each,
# the corpus growing in build/fuzz/work/<target>.
#   tools/fuzz/long_run.sh [SECONDS=1800] [TARGET...]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
seconds=${1:-1800}
shift || true
exec tests/fuzz/run_fuzz.sh --seconds "$seconds" "$@"

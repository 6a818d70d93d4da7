#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a fixed number of inputs from a corpus seeded with
# the example scenarios, configuration files, a few seeds (fuzz/seeds) and the inputs of past findings
# (fuzz/regressions). Usage: scripts/fuzz.sh [RUNS]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
runs=${1:-20000}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
work=build/fuzz/corpus
for target in build/fuzz/bin/*_fuzz; do
  name=$(basename "$target")
  mkdir -p "$work/$name"
  cp scenarios/*.scn scenarios/*.cfg fuzz/seeds/* fuzz/regressions/* "$work/$name/" 2>/dev/null || true
  echo "fuzzing $name ($runs inputs)"
  "$target" -runs="$runs" -max_len=4096 -seed=1 "$work/$name" 2>&1 | tail -n 2
done

#!/usr/bin/env bash
# Runs a scenario in the command-line host, building the project first (preset "default") when needed.
# usage: scripts/run-scenario.sh SCENARIO [hostsim run options...]
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if [[ $# -lt 1 ]]; then
  echo "usage: $0 SCENARIO [options]   (options: $repo/build/default/bin/hostsim --help)" >&2
  exit 2
fi

if [[ ! -f "$repo/build/default/build.ninja" ]]; then
  (cd "$repo" && cmake --preset default >&2)
fi
# The build is incremental: up to date, it costs a moment; the modules are built with the runner.
(cd "$repo" && cmake --build --preset default >&2)

exec "$repo/build/default/bin/hostsim" run "$@"

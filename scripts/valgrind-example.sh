#!/usr/bin/env bash
# Runs the docked-spacecraft example (scenarios/lr-cockpit.scn) whole under valgrind's memory check, in a
# copy of scenarios/ so the run's own files stay out of the tree, and saves the scenario at the end; any
# error valgrind finds (an uninitialised value used, a bad read or write, a leak) fails the run.
# usage: scripts/valgrind-example.sh [HOSTSIM]   (default: build/default/bin/hostsim)
# Exit status: 0 clean, 1 valgrind found an error or the run failed, 77 valgrind is not installed.
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
hostsim="${1:-$repo/build/default/bin/hostsim}"
if ! command -v valgrind >/dev/null 2>&1; then
  echo "valgrind is not installed" >&2
  exit 77
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r "$repo/scenarios/." "$work/"
valgrind --quiet --error-exitcode=1 --leak-check=full --errors-for-leak-kinds=definite \
  "$hostsim" run "$work/lr-cockpit.scn" --save "$work/saved.scn" >"$work/output.txt"
echo "lr-cockpit.scn: no valgrind errors"

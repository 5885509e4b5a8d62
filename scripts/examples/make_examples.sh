#!/usr/bin/env bash
# Makes the shipped examples (data/例程) from the drafts beside this script,
# with the program's own writers. Run it after changing a draft, then commit
# the drafts and the examples together. Usage: scripts/examples/make_examples.sh [build-dir]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
top="$(cd "$here/../.." && pwd)"
build="${1:-$top/build}"
cmake --build "$build" --target example_maker
for draft in "$here"/drafts/*.txt; do
  "$build/scripts/examples/example_maker" "$draft" "$top/data/例程"
done

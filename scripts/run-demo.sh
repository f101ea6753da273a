#!/usr/bin/env bash
# Runs the example hosts of a build; their pictures and files go to
# demo-output/. Each program replaces what its earlier run wrote there, so
# the demo runs again and again into the same folder. Every program runs
# even when one before it failed; the exit status is 1 when any failed.
set -uo pipefail
build=${1:-build/dev}
out=demo-output
mkdir -p "$out" || exit 1
# The build's own ODBC set-up (the data source "Qelvo"); nothing in /etc.
export ODBCSYSINI="$(cd "$build" && pwd)/odbc"
export ODBCINI="$ODBCSYSINI/odbc.ini"
shopt -s nullglob
programs=("$build"/bin/demo_*)
if [ ${#programs[@]} -eq 0 ]; then
  echo "no example programs in $build/bin" >&2
  exit 1
fi
failed=()
for d in "${programs[@]}"; do
  echo "== $(basename "$d")"
  "$d" "$out" || failed+=("$(basename "$d")")
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "Failed: ${failed[*]} (the other results are in $out/)" >&2
  exit 1
fi
echo "Results are in $out/"

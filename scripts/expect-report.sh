#!/usr/bin/env bash
# expect-report.sh PROGRAM ROOT STATUS [START...]
# Runs a checker of the sources (PROGRAM ROOT) on a tree of sample files and
# checks its exit status and its report: each START must begin a line of
# what it prints, and it must print no other "file:line:" line. Names what
# differs.
set -u
program=$1
root=$2
status=$3
shift 3
out=$("$program" "$root" 2>&1)
got=$?
failed=0
if [ "$got" -ne "$status" ]; then
  echo "$(basename "$program") $root: exit status $got, expected $status"
  failed=1
fi
for start in "$@"; do
  if ! awk -v start="$start" 'index($0, start) == 1 { found = 1 } END { exit !found }' <<<"$out"; then
    echo "$(basename "$program") $root: no line of the report begins with: $start"
    failed=1
  fi
done
reported=$(grep -cE '^[^ :]+:[0-9]+: ' <<<"$out")
if [ "$reported" -ne "$#" ]; then
  echo "$(basename "$program") $root: $reported file:line: lines reported, expected $#"
  failed=1
fi
if [ "$failed" -ne 0 ]; then
  echo "--- report:"
  echo "$out"
fi
exit $failed

#!/usr/bin/env bash
# expect-usage.sh PROGRAM ARG...
# Runs PROGRAM once with each ARG as its only argument and checks that it
# refuses it: exit status 2 and its usage on standard error. Names each
# argument that it accepted.
set -u
program=$1
shift
failed=0
for arg in "$@"; do
  err=$("$program" "$arg" 2>&1 >/dev/null)
  status=$?
  if [ "$status" -ne 2 ] || [[ "$err" != usage:* ]]; then
    echo "$(basename "$program") \"$arg\": exit status $status, standard error: ${err:0:200}"
    failed=1
  fi
done
exit $failed

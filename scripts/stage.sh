#!/usr/bin/env bash
# Runs one stage of CI and says how long it took, so that the log shows
# where CI's time goes. Usage: stage.sh NAME COMMAND [ARGUMENTS...]
set -uo pipefail
name=$1
shift
begin=$(date +%s)
"$@"
status=$?
echo "ci stage $name: $(($(date +%s) - begin)) s (exit $status)"
exit $status

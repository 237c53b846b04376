#!/usr/bin/env bash
# Runs every fuzz target for FUZZ_SECONDS (default 60), all at once, each from its seed corpus in
# fuzz/corpus/<name>/ plus what earlier runs found (build/fuzz/corpus/<name>/). A crash leaves its
# input as build/fuzz/findings/<name>/crash-* and fails the run.
set -uo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-60}"
bin=build/fuzz/fuzz
status=0
pids=()
names=()
for exe in "$bin"/fuzz_*; do
  [ -x "$exe" ] || continue
  name="$(basename "$exe")"; name="${name#fuzz_}"
  work="build/fuzz/corpus/$name"; findings="build/fuzz/findings/$name"
  mkdir -p "$work" "$findings" "fuzz/corpus/$name"
  dict=(); [ -f "fuzz/$name.dict" ] && dict=(-dict="fuzz/$name.dict")
  "$exe" "$work" "fuzz/corpus/$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$findings/" -print_final_stats=1 "${dict[@]}" \
      >"build/fuzz/$name.log" 2>&1 &
  pids+=($!); names+=("$name")
done
if [ ${#pids[@]} -eq 0 ]; then echo "fuzz: no targets in $bin"; exit 1; fi
for i in "${!pids[@]}"; do
  name="${names[$i]}"
  if wait "${pids[$i]}"; then result="ok"; else result="FINDING (see build/fuzz/$name.log)"; status=1; fi
  runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "build/fuzz/$name.log" | grep -o '[0-9]*$')"
  echo "fuzz $name: ${runs:-?} executions in ${seconds} s: $result"
done
exit $status

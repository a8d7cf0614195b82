#!/bin/bash
# Builds the fuzz targets in build-fuzz (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for the given seconds, one process at a time, then
# prints per target: inputs run, inputs per second (of wall-clock and of processor time), findings;
# and the totals of every run so far.
#
#   fuzz/run.sh [seconds per target, default 600] [target ...]
#
# Working corpora and findings stay in build-fuzz/ (not in the repository); the seeds in
# fuzz/corpus/ are read, never written. A finding is build-fuzz/findings/<target>/crash-…;
# run build-fuzz/bin/<target> <file> to reproduce it.
set -euo pipefail

seconds=${1:-600}
shift || true
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build="$source_dir/build-fuzz"
jobs=${LARIME_FUZZ_BUILD_JOBS:-2}

all_targets=(fuzz_son_parse fuzz_archive_unpack fuzz_project_document fuzz_filter_presets fuzz_shape_polygons
             fuzz_text_styles fuzz_page_presets fuzz_language_file fuzz_frame_entry fuzz_settings_store)
targets=("${all_targets[@]}")
[ $# -gt 0 ] && targets=("$@")

if [ ! -f "$build/build.ninja" ]; then
  # -O1 with line tables: what libFuzzer recommends, and far quicker to build than -O2 -g.
  CC=clang CXX=clang++ cmake -S "$source_dir" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only" \
    -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache \
    -DLARIME_BUILD_FUZZ=ON -DLARIME_BUILD_TESTS=OFF -DLARIME_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$build" -j"$jobs" --target "${targets[@]}"

# The seed folder of a target, and what it reads.
seeds_of() {
  case "$1" in
    fuzz_son_parse) echo son ;;
    fuzz_archive_unpack) echo archive ;;
    fuzz_project_document) echo document ;;
    *) echo "${1#fuzz_}" ;;
  esac
}
options_of() {
  case "$1" in
    fuzz_son_parse) echo "-dict=$source_dir/fuzz/son.dict -max_len=8192" ;;
    fuzz_archive_unpack) echo "-max_len=65536" ;;
    fuzz_project_document) echo "-dict=$source_dir/fuzz/son.dict -max_len=16384" ;;
    # The reader targets go through Qt's caches (fonts, file information, settings), which hold
    # memory across inputs: libFuzzer's leak check would take them for leaks and scan the heap
    # after nearly every input. AddressSanitizer's other checks stay on.
    fuzz_language_file | fuzz_settings_store | fuzz_shape_polygons) echo "-max_len=16384 -detect_leaks=0" ;;
    *) echo "-dict=$source_dir/fuzz/son.dict -max_len=16384 -detect_leaks=0" ;;
  esac
}

# AddressSanitizer keeps 256 MiB of freed memory in quarantine by default; cycling through that
# much fresh memory (page faults, clearing) took up to a third of a reader target's time. A freed
# block is still caught while the next 64 MiB are freed, far more than one input frees.
export ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=64}

totals="$build/fuzz-totals.tsv"  # target, inputs, seconds, findings, processor seconds: one line per run
report=()
for target in "${targets[@]}"; do
  seeds="$source_dir/fuzz/corpus/$(seeds_of "$target")"
  corpus="$build/corpus/$target"
  findings="$build/findings/$target"
  mkdir -p "$corpus" "$findings"
  log="$build/logs/$target-$(date -u +%Y%m%dT%H%M%S).log"
  mkdir -p "$build/logs"
  before=$(find "$findings" -type f | wc -l)
  # One process (no -jobs/-workers): the machine is shared. A finding stops the target's run.
  # shellcheck disable=SC2046
  # The processor time it got, too: on a shared machine inputs per second of wall-clock time say
  # more about the load than about the target.
  /usr/bin/time -f '%U %S' -o "$log.cpu" \
    "$build/bin/$target" $(options_of "$target") -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" "$seeds" >"$log" 2>&1 || true
  inputs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  time=$(sed -n 's/^stat::.*//;s/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -1)
  cpu=$(awk 'NF == 2 && $1 ~ /^[0-9.]+$/ {print $1 + $2}' "$log.cpu" | tail -1)
  cpu_rate=$(awk -v n="${inputs:-0}" -v t="${cpu:-0}" 'BEGIN {print (t > 0 ? int(n / t) : 0)}')
  found=$(($(find "$findings" -type f | wc -l) - before))
  printf '%s\t%s\t%s\t%s\t%s\n' "$target" "${inputs:-0}" "${time:-$seconds}" "$found" "${cpu:-0}" >>"$totals"
  report+=("$(printf '%-24s %12s %10s %10s %9s   %s' "$target" "${inputs:-0}" "${rate:-0}" "$cpu_rate" "$found" "$log")")
done

printf '\n%-24s %12s %10s %10s %9s   %s\n' target inputs inputs/s per-cpu-s findings log
printf '%s\n' "${report[@]}"
printf '\nAll runs so far (%s):\n%-24s %12s %9s\n' "$totals" target inputs findings
awk -F'\t' '{n[$1]+=$2; f[$1]+=$4} END {for (t in n) printf "%-24s %12d %9d\n", t, n[t], f[t]}' "$totals" | sort

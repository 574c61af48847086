#!/usr/bin/env bash
# Builds the libFuzzer target with clang and runs it for a bounded number of inputs (with a
# fixed seed, so a run can be repeated), seeded from the real-world corpus. A crash leaves
# its input in build-fuzz/crashes and fails the script; keep such an input in
# tests/fuzz/regressions once it is fixed.
#
#   tools/fuzz.sh [RUNS] [SEED]
set -euo pipefail
runs=${1:-20000}
seed=${2:-1}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
shared=${TESSARY_SHARED_DIR:-$root/../shared}

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTESSARY_FUZZ=ON -DTESSARY_WITH_UI=OFF -DTESSARY_SHARED_DIR="$shared" >/dev/null
cmake --build build-fuzz -j "$(nproc)" --target fuzz_insert

seeds=build-fuzz/seeds
mkdir -p "$seeds" build-fuzz/crashes
if [ -z "$(ls -A "$seeds")" ]; then
    # The 120 smallest readable packages, each with a leading byte choosing the placement
    # and the role (target or master).
    awk -F'\t' 'NR > 1 && $7 == 1 { print $4 "\t" $1 "/" $2 }' "$shared/corpus/INDEX.tsv" |
        sort -n | sed -n '1,120p' | cut -f2 | while IFS= read -r file; do
            n=$(( ${n:-0} + 1 ))
            { printf "\\x$(printf '%02x' $(( n % 10 )))"; cat "$shared/corpus/$file"; } \
                >"$seeds/seed-$n"
        done
fi
build-fuzz/tests/fuzz/fuzz_insert -runs="$runs" -seed="$seed" -max_total_time=900 -timeout=30 \
    -rss_limit_mb=4096 \
    -artifact_prefix=build-fuzz/crashes/ -print_final_stats=1 "$seeds" 2>&1 | tail -n 25
status=${PIPESTATUS[0]}
exit "$status"

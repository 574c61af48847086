#!/usr/bin/env bash
# Style and lint: fails on any clang-format difference and on any clang-tidy finding of the
# checks listed in .clang-tidy, over src/ and tests/.
#
#   tools/lint.sh format        only the clang-format check (seconds)
#   tools/lint.sh [BUILD_DIR]   both (CI); BUILD_DIR holds compile_commands.json (default: build)
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
jobs=${TESSARY_JOBS:-$(nproc)}

git ls-files -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h' |
    xargs clang-format --dry-run -Werror
echo "clang-format: clean"
[ "${1:-}" = format ] && exit 0
build_dir=${1:-build}

# Only the sources this build compiles (the Windows-only files are not in its database).
run-clang-tidy -quiet -j "$jobs" -p "$build_dir" \
    -extra-arg=-Wno-unknown-warning-option "$root/(src|tests)/" >"$build_dir/clang-tidy.log" 2>&1 ||
    { grep -E '(warning|error):' "$build_dir/clang-tidy.log" | sort -u; echo "clang-tidy: findings above" >&2; exit 1; }
echo "clang-tidy: clean"

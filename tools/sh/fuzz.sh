#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang, ASan and UBSan into build-fuzz/, and
# runs each for a while, seeded from tests/fixtures and guided by the dictionaries of
# tests/fuzz/dict (the format's syntax and the names each reader looks for). A crash, a
# sanitizer report, a leak, a hang or runaway memory fails the run; its input is kept in
# build-fuzz/findings/.
#   tools/sh/fuzz.sh [seconds per target, default 20] [target...]
set -euo pipefail
VANTOR_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
. "$VANTOR_ROOT/tools/sh/setup.sh"
vantor_install_packages

seconds="${1:-20}"
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(XmlSheet PackerText BmFont Level Conf Dialogue GridText Manifest Png Script)

dir="$VANTOR_ROOT/build-fuzz"
CC=clang CXX=clang++ cmake -S "$VANTOR_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVANTOR_FUZZ=ON -DVANTOR_TESTS=OFF -DVANTOR_BENCH=OFF -DVANTOR_WERROR=OFF >/dev/null
cmake --build "$dir" -j "$(nproc)" --target "${targets[@]/#/fuzz_}"

fixtures="$VANTOR_ROOT/tests/fixtures"
seeds_of() {
    case "$1" in
        XmlSheet) echo "$fixtures/atlas/sheet.xml" ;;
        PackerText) echo "$fixtures/atlas/gfx/ui.atlas" ;;
        BmFont) echo "$fixtures/text/sample.fnt" ;;
        Level) echo "$fixtures/level" ;;
        Conf) echo "$fixtures/level/conf" ;;
        Dialogue) echo "$VANTOR_ROOT/tests/game/ui/fixtures/dialogue" ;;
        GridText) echo "$fixtures/grid" ;;
        Manifest) echo "$fixtures/manifest" ;;
        Png) echo "$VANTOR_ROOT/tests/golden $fixtures/png" ;;
        Script) echo "$fixtures/script" ;;
    esac
}

# The dictionary of a target: the syntax its format shares with others, then its own names.
dicts_of() {
    case "$1" in
        Level | Conf | Dialogue | Manifest) echo json "$1" ;;
        XmlSheet | BmFont) echo xml ;;
        *) echo "$1" ;;
    esac
}

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LP_NUM_THREADS=0
failed=()
for t in "${targets[@]}"; do
    corpus="$dir/corpus/$t"
    findings="$dir/findings/$t"
    mkdir -p "$corpus" "$findings"
    # Seeds are copied, so that what the fuzzer adds never lands in the source tree.
    for s in $(seeds_of "$t"); do
        if [ -d "$s" ]; then find "$s" -maxdepth 1 -type f -exec cp {} "$corpus/" \; ; else cp "$s" "$corpus/"; fi
    done
    dict="$dir/dict/$t.dict"
    mkdir -p "$dir/dict"
    : > "$dict"
    for d in $(dicts_of "$t"); do
        [ ! -f "$VANTOR_ROOT/tests/fuzz/dict/$d.dict" ] || cat "$VANTOR_ROOT/tests/fuzz/dict/$d.dict" >> "$dict"
    done
    echo "== fuzzing $t for ${seconds}s"
    if ! "$dir/tests/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2560 -dict="$dict" \
        -artifact_prefix="$findings/" -print_final_stats=1 "$corpus" > "$dir/fuzz_$t.log" 2>&1; then
        tail -60 "$dir/fuzz_$t.log"
        failed+=("$t")
    else
        grep -E "^stat::number_of_executed_units|^Done" "$dir/fuzz_$t.log" | tr '\n' ' '
        echo
    fi
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "FUZZ FINDINGS in: ${failed[*]} (inputs in $dir/findings/)"
    exit 1
fi
echo "fuzz: ${#targets[@]} targets ran ${seconds}s each with no finding"

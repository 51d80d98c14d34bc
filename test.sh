#!/usr/bin/env bash
# Builds everything and runs every test headless (SDL's offscreen video and dummy audio
# drivers over Mesa's software GL ES 2).
#   ./test.sh             build into build/ and run the tests
#   ./test.sh --sanitize  the same in build-sanitize/ with AddressSanitizer and UBSan
#   extra arguments are passed to ctest (for example -L level)
set -euo pipefail
VANTOR_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
. "$VANTOR_ROOT/tools/sh/setup.sh"

dir="$VANTOR_ROOT/build"
opts=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${1:-}" = "--sanitize" ]; then
    shift
    dir="$VANTOR_ROOT/build-sanitize"
    # The sanitizer build uses clang, the normal one g++: both compilers keep the tree honest.
    opts=(-DCMAKE_BUILD_TYPE=Debug -DVANTOR_SANITIZE=ON -DVANTOR_BENCH=OFF
          -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)
    # The leak checker of clang 14 misreads the thread-local blocks of libraries loaded at run
    # time (the GL driver's) under this C library: depending on the process's layout it scans a
    # range that is not memory and crashes at exit. Without its hook on those blocks' lookups it
    # leaves them out; the program's own thread-local storage is scanned as before.
    export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:halt_on_error=1:intercept_tls_get_addr=0"
    export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
    # Mesa's software rasteriser and SDL keep some allocations until exit.
    export LSAN_OPTIONS="suppressions=$VANTOR_ROOT/tests/lsan.supp:print_suppressions=0"
    # The software rasteriser's worker threads can be mid-exit when the leak checker stops the
    # process's threads at exit, which crashes the checker; rasterise on the calling thread.
    export LP_NUM_THREADS=0
fi

vantor_install_packages
vantor_build "$dir" "${opts[@]}"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# No GL shader cache: tests stay independent of what earlier runs left in the user's cache, and
# no cache-writer thread is still running when the leak checker stops the process at exit.
export MESA_SHADER_CACHE_DISABLE=true
cd "$dir"
ctest --output-on-failure -j "$(nproc)" --timeout 300 "$@"

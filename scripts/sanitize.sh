#!/usr/bin/env bash
# Builds the toolkit and its tests under the sanitizers with clang and runs
# them, each kind in its own build folder:
#
#   bash scripts/sanitize.sh address   AddressSanitizer (leaks included) and
#                                      UndefinedBehaviorSanitizer, the whole
#                                      suite, in build-asan/
#   bash scripts/sanitize.sh thread    ThreadSanitizer, the tests labelled
#                                      `threads`, in build-tsan/
#
# Any report fails the test that caused it. The address build also carries
# the fuzz targets (its libraries are instrumented for libFuzzer as well), so
# that scripts/fuzz.sh can run them without a build of its own:
# OX_FUZZ_BUILD=build-asan bash scripts/fuzz.sh SECONDS.
# OX_JOBS: parallel compile and test jobs (default: all cores). The reports need
# only line tables (OX_DEBUG_INFO=full for a debugger's view).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
mode="${1:-}"
jobs="${OX_JOBS:-$(nproc)}"
bash "$root/scripts/install-deps.sh" tests sanitizers
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}" CCACHE_NOHASHDIR=1

# Reports are fatal, stacks are symbolised, leaks count. The runtime's own list
# of dynamically loaded libraries' thread-local blocks stays off: with glibc
# 2.36 it takes the 16 bytes before a block that starts 16 bytes past a page
# (ASan's own allocation header there) for glibc's header of the block's
# bounds, and LeakSanitizer's tracer then scans a range of garbage bounds and
# crashes at exit, hiding the leaks it was to report (libLLVM, loaded by
# Mesa's software GL driver, is such a library). Pointers held in those blocks
# are still found through glibc's own record of each thread's blocks.
export ASAN_OPTIONS="detect_leaks=1:check_initialization_order=1:intercept_tls_get_addr=0:${ASAN_OPTIONS:-}"
# Display tests: what the display stack keeps until exit is not a leak of ours.
export LSAN_OPTIONS="suppressions=$root/tests/support/lsan.supp:${LSAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
# The display stack (Qt with its D-Bus, xcb and GLib threads, OpenSceneGraph)
# is not instrumented: its own locking is invisible to the sanitizer, so only
# calls from the toolkit's instrumented code are watched.
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:ignore_noninstrumented_modules=1:${TSAN_OPTIONS:-}"

configure() {
  CC=clang CXX=clang++ cmake -S "$root" -B "$1" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DOX_BUILD_BENCHMARKS=OFF -DOX_DEBUG_INFO="${OX_DEBUG_INFO:-lines}" "${@:2}" >/dev/null
}

case "$mode" in
  address)
    build="$root/build-asan"
    configure "$build" -DOX_SANITIZE=address,undefined -DOX_BUILD_FUZZERS=ON
    cmake --build "$build" --parallel "$jobs"
    cd "$build"
    ctest --output-on-failure --parallel "$jobs" --timeout 600
    ;;
  thread)
    build="$root/build-tsan"
    configure "$build" -DOX_SANITIZE=thread
    # Only the programs that hold threaded tests.
    cmake --build "$build" --parallel "$jobs" --target oxThreadTests
    cd "$build"
    ctest --output-on-failure --parallel "$jobs" --timeout 600 -L '^threads$'
    ;;
  *)
    echo "usage: $0 address|thread" >&2
    exit 2
    ;;
esac

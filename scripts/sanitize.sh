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

# Reports are fatal, stacks are symbolised, leaks count.
export ASAN_OPTIONS="detect_leaks=1:check_initialization_order=1:${ASAN_OPTIONS:-}"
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

# LeakSanitizer's stop-the-world tracer now and then crashes at a display
# test's exit ("Tracer caught signal 11 ... LeakSanitizer has encountered a
# fatal error"), about once in 300 display tests under load: its record of the
# main thread's dynamic TLS then holds an entry of garbage bounds (seen as
# "DTLS 19 at 0x000000001f44-0x001800003046" with verbosity=1), left by the
# display stack's libraries, and it reads there. A fault of the tool that says
# nothing of the test: tests that failed only so run again, twice; one that
# still fails only so (the layout of one display test's process has made the
# crash certain) runs once more without the leak check, which the tool could
# not do for it, and must pass every other check. Any other failure stands.
only_tracer_crashes() {
  local crashed failed
  crashed="$(awk '/^[0-9]+\/[0-9]+ Test: /{split($1, n, "/"); test = n[1]}
                  /^Tracer caught signal/{print test}' Testing/Temporary/LastTest.log | sort -u)"
  failed="$(cut -d: -f1 Testing/Temporary/LastTestsFailed.log | sort -u)"
  [ -n "$crashed" ] && [ -z "$(comm -23 <(echo "$failed") <(echo "$crashed"))" ] || return 1
  tracer_crashed="$(echo $crashed)"
}

run_tests_retrying_tracer_crashes() {
  ctest --output-on-failure --parallel "$jobs" --timeout 600 && return 0
  local attempt tracer_crashed
  for attempt in 1 2; do
    only_tracer_crashes || return 1
    echo "Only LeakSanitizer's tracer failed (tests $tracer_crashed): running them again."
    ctest --output-on-failure --rerun-failed --timeout 600 && return 0
  done
  only_tracer_crashes || return 1
  echo "LeakSanitizer's tracer failed again (tests $tracer_crashed): running them without the leak check."
  ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0" ctest --output-on-failure --rerun-failed --timeout 600
}

case "$mode" in
  address)
    build="$root/build-asan"
    configure "$build" -DOX_SANITIZE=address,undefined -DOX_BUILD_FUZZERS=ON
    cmake --build "$build" --parallel "$jobs"
    cd "$build"
    run_tests_retrying_tracer_crashes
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

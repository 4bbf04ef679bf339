#!/bin/sh
# Builds the project and its tests with AddressSanitizer and UndefinedBehaviorSanitizer in
# build-asan/ and runs the whole suite there. Any report fails the run.
set -eu
cd "$(dirname "$0")/.."
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMINGJING_SANITIZE=ON -DMINGJING_BUILD_BENCH=OFF
cmake --build build-asan -j2
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Leaks inside the system libraries under Qt are theirs, not ours. The list is read by every
# program the tests start, some as another user, for whom the clone's folder (under /root, say)
# may be closed: they read a copy anyone may read.
suppressions=$(mktemp /tmp/lsan-supp.XXXXXX)
trap 'rm -f "$suppressions"' EXIT
cp tools/lsan.supp "$suppressions"
chmod 644 "$suppressions"
export LSAN_OPTIONS="suppressions=$suppressions:print_suppressions=0"
# The package check builds and installs the release package; it has nothing to add here.
ctest --test-dir build-asan --output-on-failure -j2 -LE 'package|system-libraries' "$@"
# Tests whose allocations are made deep inside GLib and D-Bus: only the slow unwinder follows
# them through those libraries, built without frame pointers, so that the suppressions above can
# tell their allocations from ours. It makes allocations several times slower, so the rest of
# the suite runs without it.
ASAN_OPTIONS="$ASAN_OPTIONS:fast_unwind_on_malloc=0" \
    ctest --test-dir build-asan --output-on-failure -j2 -L system-libraries "$@"

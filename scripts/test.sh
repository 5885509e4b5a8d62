#!/usr/bin/env bash
# Sets up, builds and runs every test. Usage: scripts/test.sh [build-dir]
#
#   scripts/test.sh --sanitize [build-dir]
# builds the same suite with AddressSanitizer and UndefinedBehaviorSanitizer
# (QINGWU_SANITIZE) into build-asan/ and runs it there. What it sets, and why:
#   ASAN_OPTIONS   detect_leaks=1 and abort_on_error=1, so a finding fails
#                  its test with a stack; new_delete_type_mismatch=0 because
#                  Chromium inside libQt6WebEngineCore frees with a sized
#                  delete of another size than it allocated (its own
#                  allocator's habit, not our code), which aborts every
#                  test that shows the browser pane.
#   LSAN_OPTIONS   suppressions for leaks whose stack passes through the
#                  libraries the GUI tests load (Qt, Qt WebEngine's Chromium,
#                  fontconfig, GLib, D-Bus, X, NSS): they keep allocations
#                  until exit on purpose and are reported on every run.
#                  Leaks in the core, qingwu-cli and their tests, whose
#                  stacks hold none of these libraries, are still reported.
#   UBSAN_OPTIONS  halt_on_error=1, print_stacktrace=1.
# QtWebEngineProcess comes from Qt and is not instrumented; the browser
# pane's sandbox is handled as in the normal run.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
sanitize=0
if [[ "${1:-}" == --sanitize ]]; then
  sanitize=1
  shift
fi

bash "$here/scripts/setup.sh"
if ((sanitize)); then
  build="${1:-$here/build-asan}"
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQINGWU_SANITIZE=ON
  printf '%s\n' leak:libfontconfig leak:libQt6 leak:libglib leak:libgobject leak:libdbus leak:libgio \
    leak:libEGL leak:libGLX leak:libX11 leak:libxcb leak:libnss3 leak:libnssutil3 leak:libsmime3 \
    > "$build/lsan.supp"
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:new_delete_type_mismatch=0"
  export LSAN_OPTIONS="suppressions=$build/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
  # Instrumented objects are bigger and slower to build: two jobs at most.
  jobs=2
else
  build="${1:-$here/build}"
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
  jobs="$(nproc)"
fi
cmake --build "$build" --parallel "$jobs"
ctest --test-dir "$build" --output-on-failure --parallel "$jobs"

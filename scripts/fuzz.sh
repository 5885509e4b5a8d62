#!/usr/bin/env bash
# Runs one fuzz target under libFuzzer with AddressSanitizer and
# UndefinedBehaviorSanitizer.
#
#   scripts/fuzz.sh TARGET SECONDS [merge]
#
# TARGET is one of tests/fuzz/*_fuzz.cpp without "_fuzz.cpp" (cipher,
# project, contents, translator, standard, converter, source, ini, reference,
# page_follow, code_index, journal, style_sheet). The targets build
# with clang into build-fuzz/. The run starts from the target's corpus in
# tests/fuzz/corpus/TARGET and writes the inputs it finds to a scratch folder
# (build-fuzz/found/TARGET), never into the repository; crashes land in
# build-fuzz/crashes/TARGET. With "merge" as the third argument, the inputs
# of the scratch folder that add coverage are merged into the corpus
# afterwards (-merge=1), so the corpus stays small.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
target="${1:?usage: scripts/fuzz.sh TARGET SECONDS [merge]}"
seconds="${2:?usage: scripts/fuzz.sh TARGET SECONDS [merge]}"
merge="${3:-}"
build="$here/build-fuzz"
corpus="$here/tests/fuzz/corpus/$target"

if [[ ! -f "$here/tests/fuzz/${target}_fuzz.cpp" ]]; then
  echo "no fuzz target '$target' (tests/fuzz/${target}_fuzz.cpp)" >&2
  exit 2
fi

# clang with libFuzzer and the sanitizer run-time libraries; the rest of
# the build's dependencies come from the normal set-up.
bash "$here/scripts/setup.sh"
missing=()
command -v clang++ >/dev/null || missing+=(clang)
compgen -G "/usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a" >/dev/null || missing+=(libclang-rt-14-dev)
if ((${#missing[@]})); then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
fi

# Only the core and the fuzz targets: the program and the benchmarks are not
# fuzzed.
CC=clang CXX=clang++ cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQINGWU_FUZZ=ON -DQINGWU_BUILD_APP=OFF -DQINGWU_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --parallel 2 --target "fuzz_$target"

found="$build/found/$target"
crashes="$build/crashes/$target"
mkdir -p "$found" "$crashes"
# Leaks are reported too: a reader that leaks on some input is a fault.
export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
status=0
"$build/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=2 -rss_limit_mb=2048 \
  -max_len=65536 -print_final_stats=1 -artifact_prefix="$crashes/" "$found" "$corpus" || status=$?

if [[ "$merge" == merge ]]; then
  "$build/tests/fuzz/fuzz_$target" -merge=1 "$corpus" "$found"
fi
exit "$status"

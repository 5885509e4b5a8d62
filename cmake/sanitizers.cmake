# Sanitizer and fuzzing builds.
#
# QINGWU_SANITIZE: AddressSanitizer and UndefinedBehaviorSanitizer on every
#   target (core, cli, app, tests); scripts/test.sh --sanitize builds this
#   into build-asan/. Undefined behaviour stops the program, so a finding
#   fails its test instead of scrolling past in the log.
# QINGWU_FUZZ: clang only. The core is instrumented for coverage and both
#   sanitizers, and tests/fuzz builds libFuzzer programs instead of the
#   replay tests; scripts/fuzz.sh builds this into build-fuzz/.

option(QINGWU_SANITIZE "Build everything with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(QINGWU_FUZZ "Build the fuzz targets as libFuzzer programs (clang)" OFF)

set(QINGWU_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)

if(QINGWU_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "QINGWU_FUZZ needs clang (CXX=clang++); libFuzzer is part of clang")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link ${QINGWU_SANITIZER_FLAGS})
  add_link_options(${QINGWU_SANITIZER_FLAGS})
elseif(QINGWU_SANITIZE)
  add_compile_options(${QINGWU_SANITIZER_FLAGS})
  add_link_options(${QINGWU_SANITIZER_FLAGS})
endif()

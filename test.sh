#!/usr/bin/env bash
# Sets up, builds and runs every test of Varnel through CTest:
#   0. every C++ file is formatted as .clang-format says (scripts/check-format.sh);
#   1. the normal build: checker, verifier, editor and their tests, the benchmark smoke run,
#      and the Debian package with its manual pages, completion and desktop metadata;
#   2. a clang build with AddressSanitizer and UndefinedBehaviorSanitizer: every test again
#      (the windows' tests included), and the fuzzers for a bounded time;
#   3. a clang build with ThreadSanitizer: the tests of the check that runs while typing on
#      a pool thread, of the recovery copies written on a thread of their own, and of the
#      verifier's files checked on several threads (-j).
# VARNEL_FUZZ_SECONDS sets how long the parse and byte fuzzers run (default 60),
# VARNEL_SCALE_FUZZ_SECONDS how long the fuzzer of large scripts runs (default 120).
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh
varnel_install_missing "${VARNEL_BUILD_PACKAGES[@]}" "${VARNEL_PACKAGING_PACKAGES[@]}" \
    "${VARNEL_CHECK_PACKAGES[@]}" "${VARNEL_FUZZ_PACKAGES[@]}"
varnel_fetch_sarif_schema

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

scripts/check-format.sh

# The layering test reads the link graph through CMake's file API, whose query must be in
# place before the first configure of a build folder.
for dir in build build-sanitize build-tsan; do
    mkdir -p "$dir/.cmake/api/v1/query" && touch "$dir/.cmake/api/v1/query/codemodel-v2"
done

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARNEL_SARIF_SCHEMA="$VARNEL_SARIF_SCHEMA"
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DVARNEL_SANITIZE=ON -DVARNEL_FUZZ=ON \
    -DVARNEL_BUILD_BENCHMARKS=OFF -DVARNEL_SARIF_SCHEMA="$VARNEL_SARIF_SCHEMA" \
    -DVARNEL_FUZZ_SECONDS="${VARNEL_FUZZ_SECONDS:-60}" \
    -DVARNEL_SCALE_FUZZ_SECONDS="${VARNEL_SCALE_FUZZ_SECONDS:-120}"
cmake --build build-sanitize -j "$jobs"
ctest --test-dir build-sanitize --output-on-failure -j "$jobs"

cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DVARNEL_THREAD_SANITIZE=ON -DVARNEL_BUILD_BENCHMARKS=OFF
cmake --build build-tsan -j "$jobs" --target gui_tests language_tests
TSAN_OPTIONS="halt_on_error=1 suppressions=$PWD/tests/gui/thread-sanitizer.supp" \
    ctest --test-dir build-tsan --output-on-failure -j "$jobs" \
    -R '^(LiveEditingTest\.|RecoveryTest\.|FrameTest\.(WindowsOnOneScriptShareOneCheck|CheckWhileTyping)|VerifyCommand\.JobsKeepTheOrderOfTheFiles|FormatScriptTest\.|LanguageCommandsTest\.)' \
    -E 'RecoveryTest\.TextTypedBeforeAKill' # a child process, which the sanitizer cannot follow

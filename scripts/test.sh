#!/usr/bin/env bash
# Builds everything and runs every test. On a fresh machine it first
# installs the packages in scripts/packages.txt that the build and the tests
# need (when run as root, saying which; otherwise it names the missing ones
# and stops).
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/setup.sh
need_packages test build tests fuzzing corpus format

# The source layout, as .clang-format sets it: checked first, since it
# takes a second and a build takes minutes.
scripts/check_format.sh

jobs=$(nproc)
# The programs as users run them, in build/bin, and the tests built against
# that same optimized code (their programs go elsewhere in build/).
run_quietly cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DLORVEN_BUILD_TESTS=ON
cmake --build build -j "$jobs"
# The sanitized build: warnings as errors, address and undefined sanitizers.
run_quietly cmake -S . -B build/test -G Ninja -DLORVEN_BUILD_TESTS=ON -DLORVEN_SANITIZE=ON -DLORVEN_WERROR=ON
cmake --build build/test -j "$jobs"
echo "test: the sanitized build"
ctest --test-dir build/test --output-on-failure -j "$jobs"
echo "test: the release build"
ctest --test-dir build --output-on-failure -j "$jobs"
# A short fuzzing run over the format run, held to the content rule; its
# progress goes to a log, shown when it fails.
echo "test: fuzzing the format run for 60 s (log: build/fuzz.log)"
if ! tests/fuzz/run.sh 60 build/fuzz > build/fuzz.log 2>&1; then
    tail -40 build/fuzz.log
    echo "test: the fuzzing run failed" >&2
    exit 1
fi

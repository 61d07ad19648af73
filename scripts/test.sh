#!/usr/bin/env bash
# Builds everything and runs every test. On a fresh machine it first
# installs the packages in scripts/packages.txt that the build and the tests
# need (when run as root, saying which; otherwise it names the missing ones
# and stops).
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/setup.sh
need_packages test build tests fuzzing corpus

jobs=$(nproc)
# The programs as users run them, in build/bin.
run_quietly cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$jobs"
# The test build: warnings as errors, sanitizers, every test.
run_quietly cmake -S . -B build/test -G Ninja -DLORVEN_TEST_BUILD=ON
cmake --build build/test -j "$jobs"
# A short fuzzing run over the format run, held to the content rule; its
# progress goes to a log, shown when it fails.
echo "test: fuzzing the format run for 60 s (log: build/fuzz.log)"
if ! tests/fuzz/run.sh 60 build/fuzz > build/fuzz.log 2>&1; then
    tail -40 build/fuzz.log
    echo "test: the fuzzing run failed" >&2
    exit 1
fi
ctest --test-dir build/test --output-on-failure -j "$jobs"

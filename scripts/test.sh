#!/usr/bin/env bash
# Builds everything and runs every test. On a fresh machine it first
# installs the Debian packages the build and the tests need (when run as
# root), saying which.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake ninja-build g++ libgtest-dev tmux patch clang libclang-rt-14-dev
          fpc-source-3.2.2)
missing=()
for p in "${packages[@]}"; do
    dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if ((${#missing[@]})); then
    if [[ $(id -u) -eq 0 ]]; then
        echo "test: installing ${missing[*]}"
        apt-get update -qq
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
    else
        echo "test: missing packages (run as root to install): ${missing[*]}" >&2
        exit 1
    fi
fi

jobs=$(nproc)
# The programs as users run them, in build/bin.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$jobs"
# The test build: warnings as errors, sanitizers, every test.
cmake -S . -B build/test -G Ninja -DLORVEN_TEST_BUILD=ON >/dev/null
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

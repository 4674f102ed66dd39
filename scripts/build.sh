#!/usr/bin/env bash
# Configures and builds everything (program, tests, benchmarks) in build/, warnings as errors.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh test
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTIRELYX_WERROR=ON >/dev/null
cmake --build build -j "$(nproc)"

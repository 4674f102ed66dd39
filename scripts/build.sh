#!/usr/bin/env bash
# Configures and builds everything (program, tests, benchmarks) in build/, in the configuration
# scripts/run.sh uses, so that what one built the other reuses. Warnings become errors where
# build/ was configured so (-DTIRELYX_WERROR=ON, kept in its cache), or with TIRELYX_WERROR=ON in
# the environment (CI); never in a user's build.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh test
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo ${TIRELYX_WERROR:+-DTIRELYX_WERROR=$TIRELYX_WERROR} >/dev/null
cmake --build build -j "$(nproc)"

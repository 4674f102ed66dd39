#!/usr/bin/env bash
# Builds the program alone and starts it on its default data folder (extra arguments are
# passed on, for example --appdir DIR or --version).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh run
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target tirelyx
exec build/bin/tirelyx "$@"

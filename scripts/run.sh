#!/usr/bin/env bash
# Builds the program alone and starts it on its default data folder (extra arguments are
# passed on, for example --appdir DIR or --version). The configuration is scripts/build.sh's,
# so that scripts/test.sh afterwards builds only what this did not.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh run
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo ${TIRELYX_WERROR:+-DTIRELYX_WERROR=$TIRELYX_WERROR} >/dev/null
cmake --build build -j "$(nproc)" --target tirelyx
exec build/bin/tirelyx "$@"

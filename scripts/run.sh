#!/usr/bin/env bash
# Builds Tirelyx and starts it on its default data folder (extra arguments are passed on,
# for example --appdir DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
exec build/bin/tirelyx "$@"

#!/usr/bin/env bash
# Extra tools for trying the program by hand under Xvfb: screenshots (ImageMagick's import),
# synthetic keys and clicks (xdotool), a small window manager so that windows get title bars
# and the keyboard focus (openbox), and clang-format. Not needed to build, run or test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh desktop

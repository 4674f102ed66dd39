#!/usr/bin/env bash
# Extra tools for trying the program by hand under Xvfb: screenshots (ImageMagick's import),
# synthetic keys and clicks (xdotool), and a small window manager so that windows get
# title bars and the keyboard focus (openbox), and pdftoppm (poppler-utils) to look at a
# printout saved as PDF. Not needed to build or test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
packages=(imagemagick xdotool x11-utils openbox poppler-utils)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"

#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running Tirelyx need.
# Only what is missing is installed, so a second run is quick and changes nothing.
set -euo pipefail

packages=(
    build-essential cmake clang-format python3
    qt6-base-dev qt6-multimedia-dev qt6-svg-dev libqt6svg6 qt6-image-formats-plugins
    libgl-dev libxkbcommon-dev
    fonts-liberation2
    xvfb xauth
    # scripts/test-sanitizers.sh: clang with its sanitizer and libFuzzer runtimes, and the
    # symbolizer that puts file names and lines in their reports.
    clang-14 libclang-rt-14-dev llvm-14
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi
echo "Installing: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"

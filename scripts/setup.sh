#!/usr/bin/env bash
# Installs the Debian packages that one use of Tirelyx needs, and only those missing, so a
# second run is quick and changes nothing:
#   setup.sh run        build and run the program
#   setup.sh test       build and run the tests (the default)
#   setup.sh sanitize   the tests and fuzz targets under the sanitizers (clang)
#   setup.sh desktop    try the program by hand under a virtual display, format the code
#   setup.sh peer       the desktop set, and HomeBank to time the start-up against
#   setup.sh audio      the desktop set, and a sound server with ALSA's route to it, to hear
#                       the cues as a desktop plays them (README, "setup.sh audio")
# Installing asks for root: through sudo, which may ask for your password.
set -euo pipefail

run=(
    build-essential cmake
    qt6-base-dev qt6-svg-dev libqt6svg6 qt6-image-formats-plugins
    libgl-dev libxkbcommon-dev
    fonts-liberation2 pkg-config libsodium-dev libofx-dev libfontconfig-dev qt6-translations-l10n
    libasound2-dev
)
test=("${run[@]}" python3 desktop-file-utils appstream strace lintian)
# clang with its sanitizer and libFuzzer runtimes, and the symbolizer that puts file names
# and lines in their reports.
sanitize=("${test[@]}" clang-14 libclang-rt-14-dev llvm-14)
desktop=("${test[@]}" clang-format xvfb xauth imagemagick xdotool x11-utils openbox poppler-utils
    qt6-wayland weston)
peer=("${desktop[@]}" homebank)
audio=("${desktop[@]}" pulseaudio libasound2-plugins)

case "${1:-test}" in
    run) packages=("${run[@]}") ;;
    test) packages=("${test[@]}") ;;
    sanitize) packages=("${sanitize[@]}") ;;
    desktop) packages=("${desktop[@]}") ;;
    peer) packages=("${peer[@]}") ;;
    audio) packages=("${audio[@]}") ;;
    *) echo "usage: setup.sh [run|test|sanitize|desktop|peer|audio]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
    # The status is read whole before it is looked at: grep -q on a pipe could end before
    # dpkg-query had written, and pipefail would then take the broken pipe for a missing package.
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    if [ "$status" != "install ok installed" ]; then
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

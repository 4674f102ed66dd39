#!/usr/bin/env bash
# Runs a command inside a virtual X display with a window manager, for trying the program by
# hand: bash scripts/xvfb-session.sh CMD…  (needs scripts/setup-desktop-check.sh first).
# The screen is 1280x1024 unless TIRELYX_SCREEN says another size, e.g. TIRELYX_SCREEN=800x600.
set -euo pipefail
inner=$(mktemp)
cat > "$inner" <<'INNER'
openbox >/dev/null 2>&1 &
wm=$!
sleep 0.5
"$@"
status=$?
kill $wm 2>/dev/null || true
exit $status
INNER
trap 'rm -f "$inner"' EXIT
xvfb-run -a -s "-screen 0 ${TIRELYX_SCREEN:-1280x1024}x24" bash "$inner" "$@"

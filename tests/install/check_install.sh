#!/usr/bin/env bash
# The installed tree as a desktop finds it: the launcher and the AppStream file validate, the
# installed program answers --version, and cpack builds a Debian package that dpkg describes.
# Usage: check_install.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "cmake --install failed"; exit 1; }
for f in bin/tirelyx share/applications/tirelyx.desktop share/metainfo/org.tirelyx.Tirelyx.metainfo.xml \
         share/icons/hicolor/scalable/apps/tirelyx.svg share/man/man1/tirelyx.1 \
         share/doc/Tirelyx/LICENSE; do
    [ -e "$prefix/$f" ] || { echo "missing from the installed tree: $f"; exit 1; }
done
# The audio back end the program loads at its first cue.
[ -n "$(find "$prefix" -path '*/tirelyx/tirelyx_sound.so')" ] \
    || { echo "missing from the installed tree: the sound module"; exit 1; }
desktop-file-validate "$prefix/share/applications/tirelyx.desktop" \
    || { echo "desktop-file-validate refused the launcher"; exit 1; }
appstreamcli validate --no-net "$prefix/share/metainfo/org.tirelyx.Tirelyx.metainfo.xml" \
    || { echo "appstreamcli refused the AppStream file"; exit 1; }
version=$("$prefix/bin/tirelyx" --version)
[ "$version" = "tirelyx 1.04" ] || { echo "--version printed: $version"; exit 1; }
man -l "$prefix/share/man/man1/tirelyx.1" >/dev/null 2>&1 || true
(cd "$build" && cpack -G DEB >/dev/null) || { echo "cpack could not build the package"; exit 1; }
# Read the whole description first: grep -q on a pipe ends before dpkg-deb has written it all,
# and dpkg-deb dying of the broken pipe failed the check under pipefail, now and then.
info=$(dpkg-deb -I "$build/tirelyx_1.04_amd64.deb") || { echo "dpkg-deb cannot read the package"; exit 1; }
grep -q "Depends: libqt6core6" <<<"$info" || { echo "the package does not depend on libqt6core6:"; echo "$info"; exit 1; }
echo "installed tree and Debian package: all checks passed"

#!/usr/bin/env bash
# The installed tree as a desktop finds it: the launcher and the AppStream file validate, the
# installed program answers --version, and cpack builds a Debian package that dpkg describes.
# Usage: check_install.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/tirelyx share/applications/tirelyx.desktop share/metainfo/org.tirelyx.Tirelyx.metainfo.xml \
         share/icons/hicolor/scalable/apps/tirelyx.svg share/man/man1/tirelyx.1 \
         share/doc/Tirelyx/LICENSE; do
    [ -e "$prefix/$f" ] || { echo "missing from the installed tree: $f"; exit 1; }
done
desktop-file-validate "$prefix/share/applications/tirelyx.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/org.tirelyx.Tirelyx.metainfo.xml"
version=$("$prefix/bin/tirelyx" --version)
[ "$version" = "tirelyx 1.04" ] || { echo "--version printed: $version"; exit 1; }
man -l "$prefix/share/man/man1/tirelyx.1" >/dev/null 2>&1 || true
(cd "$build" && cpack -G DEB >/dev/null)
dpkg-deb -I "$build/tirelyx_1.04_amd64.deb" | grep -q "Depends: libqt6core6"
echo "installed tree and Debian package: all checks passed"

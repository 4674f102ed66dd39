#!/usr/bin/env bash
# The installed tree as a desktop finds it: the launcher and the AppStream file validate, the
# installed program is stripped and answers --version, and cpack builds a Debian package that
# lintian accepts without an error or a warning.
# Usage: check_install.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
# lintian leaves its databases of the package's programs in its temporary folder.
scratch=$(mktemp -d)
trap 'rm -rf "$prefix" "$scratch"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "cmake --install failed"; exit 1; }
for f in bin/tirelyx share/applications/tirelyx.desktop share/metainfo/org.tirelyx.Tirelyx.metainfo.xml \
         share/icons/hicolor/scalable/apps/tirelyx.svg share/man/man1/tirelyx.1.gz \
         share/doc/tirelyx/copyright share/doc/tirelyx/changelog.gz; do
    [ -e "$prefix/$f" ] || { echo "missing from the installed tree: $f"; exit 1; }
done
# The audio back end the program loads at its first cue, the OFX reader at its first OFX file.
[ -n "$(find "$prefix" -path '*/tirelyx/modules/tirelyx_sound.so')" ] \
    || { echo "missing from the installed tree: the sound module"; exit 1; }
[ -n "$(find "$prefix" -path '*/tirelyx/modules/tirelyx_ofx.so')" ] \
    || { echo "missing from the installed tree: the OFX module"; exit 1; }
desktop-file-validate "$prefix/share/applications/tirelyx.desktop" \
    || { echo "desktop-file-validate refused the launcher"; exit 1; }
appstreamcli validate --no-net "$prefix/share/metainfo/org.tirelyx.Tirelyx.metainfo.xml" \
    || { echo "appstreamcli refused the AppStream file"; exit 1; }
version=$("$prefix/bin/tirelyx" --version)
[ "$version" = "tirelyx 1.04" ] || { echo "--version printed: $version"; exit 1; }
# A user's install carries no debugging information (the build keeps it for developers).
sections=$(readelf -S "$prefix/bin/tirelyx") || { echo "readelf cannot read the program"; exit 1; }
if grep -q -e '\.debug_info' -e '\.symtab' <<<"$sections"; then
    echo "the installed program is not stripped"; exit 1
fi
(cd "$build" && cpack -G DEB >/dev/null) || { echo "cpack could not build the package"; exit 1; }
# Read the whole description first: grep -q on a pipe ends before dpkg-deb has written it all,
# and dpkg-deb dying of the broken pipe failed the check under pipefail, now and then.
info=$(dpkg-deb -I "$build/tirelyx_1.04_amd64.deb") || { echo "dpkg-deb cannot read the package"; exit 1; }
for dependency in "libc6 (" "libqt6core6 (" "libsodium23 (" qt6-qpa-plugins qt6-translations-l10n; do
    grep -q "^ Depends:.*$dependency" <<<"$info" \
        || { echo "the package does not depend on $dependency:"; echo "$info"; exit 1; }
done
if command -v lintian >/dev/null; then
    # Errors and warnings only; lintian's notes on running as root go to standard error.
    said=$(TMPDIR="$scratch" lintian --fail-on error,warning "$build/tirelyx_1.04_amd64.deb" 2>/dev/null) \
        || { echo "lintian refused the package:"; echo "$said"; exit 1; }
fi
echo "installed tree and Debian package: all checks passed"

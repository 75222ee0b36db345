#!/usr/bin/env bash
# Builds the Debian package from the build and checks its control fields, its
# contents and that apt would install it here.
set -euo pipefail
build=$1
source "$(dirname "${BASH_SOURCE[0]}")/check.sh"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >/dev/null
deb=$(ls "$out"/transform2d_*_*.deb)
field() { dpkg-deb -f "$deb" "$1"; }
contents=$(dpkg-deb -c "$deb" | awk '{print $6}')

check "one package was made" test -f "$deb"
check "its name is transform2d" test "$(field Package)" = transform2d
check "it has a maintainer" test -n "$(field Maintainer)"
check "its dependencies come from the linked libraries" grep -q 'libqt6widgets6 (>= ' <<<"$(field Depends)"
check "its dependencies include the C++ runtime" grep -q 'libstdc++6 (>= ' <<<"$(field Depends)"
check "it has a summary and a description" test "$(field Description | wc -l)" -ge 2
check "it holds the executable" grep -qx './usr/bin/transform2d' <<<"$contents"
check "it holds the desktop entry" grep -qx './usr/share/applications/dev.transform2d.Transform2D.desktop' <<<"$contents"
check "it holds the metainfo" grep -qx './usr/share/metainfo/dev.transform2d.Transform2D.metainfo.xml' <<<"$contents"
check "it holds the icon" grep -qx './usr/share/icons/hicolor/48x48/apps/dev.transform2d.Transform2D.png' <<<"$contents"
check "it holds the machine-readable copyright file" grep -qx './usr/share/doc/transform2d/copyright' <<<"$contents"
check "it holds the change log" grep -qx './usr/share/doc/transform2d/changelog.gz' <<<"$contents"
check "it holds the manual page" grep -qx './usr/share/man/man1/transform2d.1.gz' <<<"$contents"
check "lintian finds no errors or warnings" test -z "$(lintian "$deb" 2>&1 | grep -E '^[EW]:')"
check "apt would install it" apt-get install -s "$deb"
report "package"

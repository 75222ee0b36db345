#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what lands where, with
# the standard validators for the desktop entry and the AppStream metainfo.
set -euo pipefail
build=$1
source "$(dirname "${BASH_SOURCE[0]}")/check.sh"
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
id=dev.transform2d.Transform2D
desktop="$prefix/share/applications/$id.desktop"
metainfo="$prefix/share/metainfo/$id.metainfo.xml"

check "the executable is installed" test -x "$prefix/bin/transform2d"
check "the desktop entry is installed" test -f "$desktop"
check "the desktop entry is valid" desktop-file-validate "$desktop"
check "the desktop entry starts the installed executable" grep -qx 'Exec=transform2d' "$desktop"
check "the desktop entry names the icon" grep -qx "Icon=$id" "$desktop"
check "the metainfo is installed" test -f "$metainfo"
check "the metainfo is valid" appstreamcli validate --no-net "$metainfo"
check "the metainfo names the licence" grep -q '<project_license>MIT</project_license>' "$metainfo"
check "the copyright file is machine-readable" grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
    "$prefix/share/doc/transform2d/copyright"
check "the metainfo launches the desktop entry" grep -q "<launchable type=\"desktop-id\">$id.desktop<" "$metainfo"
check "the scalable icon is installed" test -s "$prefix/share/icons/hicolor/scalable/apps/$id.svg"
for size in 16 24 32 48 64 128 256; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
    check "the ${size}x${size} icon is ${size}x${size}" \
        grep -q "PNG image data, $size x $size" <(file "$icon")
done
report "install"

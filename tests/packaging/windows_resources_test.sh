#!/usr/bin/env bash
# Compiles the Windows resource script with MinGW's resource compiler, both as
# MinGW builds take it (icon and manifest) and as MSVC builds do (icon only, the
# linker embedding the manifest), and checks the manifest's content.
set -euo pipefail
resources=$1
generated=$2 # where CMake put transform2d_version.h
version=$3
source "$(dirname "${BASH_SOURCE[0]}")/check.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
windres=x86_64-w64-mingw32-windres
manifest="$resources/transform2d.manifest"

compile() { # DEFINES... -> resources as text
    (cd "$resources" && $windres --preprocessor=cpp -I "$generated" "$@" -i transform2d.rc -O res -o "$work/out.res") &&
        $windres -i "$work/out.res" -O rc
}
mingw=$(compile)
msvc=$(compile -DTRANSFORM2D_LINKER_EMBEDS_MANIFEST)

check "MinGW: the icon group MAINICON" grep -q '^"MAINICON" 14 ' <<<"$mingw"
check "MinGW: the manifest as resource 1 of type 24" grep -q '^1 24 ' <<<"$mingw"
check "MSVC: the icon group MAINICON" grep -q '^"MAINICON" 14 ' <<<"$msvc"
check "MSVC: no second manifest beside the linker's" test "$(grep -c '^1 24 ' <<<"$msvc")" -eq 0
check "the icon holds all seven sizes" test "$(grep -c '^[0-9]* 3 /\* RT_ICON \*/' <<<"$mingw")" -eq 7
check "MinGW: the version information" grep -q '^1 VERSIONINFO' <<<"$mingw"
IFS=. read -r major minor patch <<<"$version"
check "the version resource carries the project's version" \
    grep -q "FILEVERSION $major, $minor, $patch, 0" <<<"$mingw"
check "the version resource's text carries the project's version" \
    grep -q "VALUE \"ProductVersion\", \"$version\"" <<<"$mingw"
check "the manifest asks for common controls 6.0.0.0" \
    grep -q 'name="Microsoft.Windows.Common-Controls" version="6.0.0.0"' "$manifest"
check "the manifest runs as invoker without UI access" \
    grep -q '<requestedExecutionLevel level="asInvoker" uiAccess="false"/>' "$manifest"
check "the manifest is well-formed XML" xmllint --noout "$manifest"
report "windows resources"

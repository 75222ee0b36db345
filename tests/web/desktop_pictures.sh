#!/usr/bin/env bash
# The pictures the page is compared with, made by the Linux build's
# desktop_pictures: desktop_pictures.sh PROGRAM FOLDER writes FOLDER/desktop/
# (the desktop window's, at 1, 1.5, 2 and 3 device pixels per CSS pixel) and
# FOLDER/page-form/ (the page's form's own, natively, at those and 0.75, with
# its labels' boxes).
set -euo pipefail
program=$1 folder=$2
rm -rf "$folder"
for ratio in 1 1.5 2 3; do
    QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=$ratio "$program" "$folder/desktop"
done
for ratio in 0.75 1 1.5 2 3; do
    QT_QPA_PLATFORM=offscreen "$program" "$folder/page-form" --page-form "$ratio"
done
ls "$folder/desktop" | wc -l

#!/usr/bin/env bash
# The Linux program's window at each scale the page is compared at, as X11
# shows it: linux_pictures.sh PROGRAM FOLDER writes FOLDER/linux-1.png,
# linux-1.5.png and linux-2.png.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/common.sh"
program=$1 folder=$2
mkdir -p "$folder"
for scale in 1 1.5 2; do
    QT_SCALE_FACTOR=$scale screenshot_program "$program" "$folder/linux-$scale.png" 2000x1600
done
ls "$folder"

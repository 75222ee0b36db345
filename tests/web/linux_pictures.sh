#!/usr/bin/env bash
# The Linux program's window at each scale the page is compared at, as X11
# shows it: linux_pictures.sh PROGRAM FOLDER writes FOLDER/linux-1.png,
# linux-1.5.png and linux-2.png.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/common.sh"
program=$1 folder=$2
mkdir -p "$folder"
start_xvfb 2000x1600
for scale in 1 1.5 2; do
    QT_SCALE_FACTOR=$scale "$program" &
    pid=$!
    for _ in $(seq 100); do
        xwininfo -name Form1 >/dev/null 2>&1 && break
        sleep 0.1
    done
    sleep 0.5
    import -silent -window Form1 "$folder/linux-$scale.png"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
done
stop_xvfb
ls "$folder"

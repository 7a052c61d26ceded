#!/bin/sh
# Makes the README's pictures of the windows: builds every korvel-shots-*
# program (tools/screenshots/shots_*.cpp) and runs it under a virtual X
# display, writing PNG files into docs/screenshots/.
#
#   tools/screenshots.sh [BUILD_DIR]
#
# Needs xvfb (xvfb-run) and a CJK font (fonts-wqy-microhei) for the Chinese texts.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
out=$root/docs/screenshots

command -v xvfb-run >/dev/null || {
    echo "screenshots: xvfb-run not found; install the xvfb package" >&2
    exit 2
}
fc-list :lang=zh | grep -q . || echo "screenshots: no Chinese font found; Chinese texts will not render" >&2

if [ -f "$build/build.ninja" ]; then
    cmake -S "$root" -B "$build" >/dev/null
else
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
shots=$(ninja -C "$build" -t targets all | sed -n 's/^\(korvel-shots-[a-z-]*\): .*/\1/p' | sort -u)
[ -n "$shots" ] || {
    echo "screenshots: no korvel-shots-* programs in $build" >&2
    exit 2
}
# shellcheck disable=SC2086
ninja -C "$build" -j2 $shots

mkdir -p "$out"
for shot in $shots; do
    QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" "$build/tools/$shot" "$out"
done

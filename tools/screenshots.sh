#!/bin/sh
# Makes every picture of the README under a virtual X display:
# - the main window in English and in Chinese (docs/main-en.png, docs/main-zh.png),
#   taken by the program itself on a copy of its folder;
# - a channel page and an options page of the printed report (docs/screenshots/print-*.png);
# - the other windows: every korvel-shots-* program (tools/screenshots/shots_*.cpp)
#   writes its PNG files into docs/screenshots/.
#
#   tools/screenshots.sh [BUILD_DIR]
#
# Needs xvfb (xvfb-run) and a CJK font (fonts-wqy-microhei) for the Chinese texts.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
docs=$root/docs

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
ninja -C "$build" -j2 korvel $shots

# The main window: the program on a copy of its folder and with a settings
# folder of its own, so the run leaves the build's settings alone.
home=$(mktemp -d)
config=$(mktemp -d)
trap 'rm -rf "$home" "$config"' EXIT
cp -r "$build/bin/." "$home/"
mkdir -p "$docs"
for lang in en_US:main-en.png zh_CN:main-zh.png; do
    locale=${lang%%:*}
    file=${lang#*:}
    LANG=$locale.UTF-8 LC_ALL=$locale.UTF-8 XDG_CONFIG_HOME=$config \
        KORVEL_SPLASH_MS=50 KORVEL_SCREENSHOT="$docs/$file" \
        xvfb-run -a -s "-screen 0 1280x900x24" "$home/korvel" --home "$home" 2>/dev/null
    echo "screenshots: wrote docs/$file"
done

# The other windows.
mkdir -p "$docs/screenshots"
for shot in $shots; do
    QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" "$build/tools/$shot" "$docs/screenshots"
done

# The printed report: a channel page and an options page of a new document in
# both languages, written by korvel-cli print and turned into pictures by
# pdftoppm (poppler-utils). The file lies in a folder of a fixed name, since
# the report's header shows its path.
ninja -C "$build" -j2 korvel-cli
report=${TMPDIR:-/tmp}/korvel-report
rm -rf "$report"
mkdir -p "$report"
"$build/bin/korvel-cli" --home "$home" new -o "$report/radio1.dat"
for lang in en zh; do
    for section in channels options; do
        "$build/bin/korvel-cli" --home "$home" print "$report/radio1.dat" -o "$report/$section.pdf" \
            --sections "$section" --language "$lang"
        pdftoppm -png -r 80 -f 1 -l 1 -singlefile "$report/$section.pdf" \
            "$docs/screenshots/print-$section-$lang"
        echo "screenshots: wrote docs/screenshots/print-$section-$lang.png"
    done
done
rm -rf "$report"

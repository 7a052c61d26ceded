#!/bin/sh
# Takes the README's pictures of the main window, in English and in Chinese,
# under a virtual X display. Run from the source folder after a build:
#   tools/screenshots/make-screenshots.sh [build folder]
# Needs xvfb and fonts-wqy-microhei (Chinese text), both Debian packages.
set -eu
build=${1:-build}
out=docs
mkdir -p "$out"
home=$(mktemp -d)
config=$(mktemp -d)
trap 'rm -rf "$home" "$config"' EXIT
# A copy of the program's folder, so the run leaves the build's settings alone.
cp -r "$build/bin/." "$home/"
for lang in en_US:main-en.png zh_CN:main-zh.png; do
    locale=${lang%%:*}
    file=${lang#*:}
    LANG=$locale.UTF-8 LC_ALL=$locale.UTF-8 XDG_CONFIG_HOME=$config \
        KORVEL_SPLASH_MS=50 KORVEL_SCREENSHOT="$PWD/$out/$file" \
        xvfb-run -a -s "-screen 0 1280x900x24" "$home/korvel" --home "$home" 2>/dev/null
    echo "make-screenshots: wrote $out/$file"
done

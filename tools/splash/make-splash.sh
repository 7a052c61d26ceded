#!/bin/sh
# Draws the splash pictures StartE.jpg (English) and StartC.jpg (Chinese) into
# data/home/. Run it again after changing the design; the pictures are
# committed so that a build needs no image tools. Needs ImageMagick and the
# WenQuanYi Micro Hei font (Debian: imagemagick, fonts-wqy-microhei).
set -eu
out=${1:-$(dirname "$0")/../../data/home}
font=/usr/share/fonts/truetype/wqy/wqy-microhei.ttc
[ -f "$font" ] || { echo "make-splash: $font missing; install fonts-wqy-microhei" >&2; exit 1; }

draw() { # file title subtitle footer
    convert -size 480x300 gradient:'#16324f-#2b6a9a' \
        -font "$font" -fill white \
        -pointsize 54 -gravity northwest -annotate +36+54 'KORVEL' \
        -pointsize 22 -annotate +40+128 "$2" \
        -fill '#cfe3f4' -pointsize 15 -annotate +40+166 "$3" \
        -stroke '#cfe3f4' -strokewidth 2 -draw 'line 40,205 440,205' -stroke none \
        -fill '#cfe3f4' -pointsize 13 -annotate +40+222 "$4" \
        -fill '#ffffff' -draw 'roundrectangle 380,40 440,150 8,8' \
        -fill '#16324f' -draw 'rectangle 392,56 428,96' \
        -fill '#2b6a9a' -draw 'rectangle 404,20 410,40' \
        -fill '#16324f' -draw 'circle 398,112 402,112 circle 410,112 414,112 circle 422,112 426,112 circle 398,126 402,126 circle 410,126 414,126 circle 422,126 426,126' \
        -strip -quality 88 -sampling-factor 4:2:0 "$out/$1"
}

draw StartE.jpg 'Programming Software' 'T640A / T640B hand-held radios' 'Version 3.0.0'
draw StartC.jpg '编程软件' 'T640A / T640B 手持对讲机' '版本 3.0.0'
echo "make-splash: wrote $out/StartE.jpg and $out/StartC.jpg"

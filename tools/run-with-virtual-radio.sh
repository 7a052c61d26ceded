#!/bin/sh
# Runs the programming tool against a virtual radio, so that reading, editing
# and writing a radio can be tried without hardware.
#
#   tools/run-with-virtual-radio.sh [FOLDER] [-- korvel arguments]
#
# FOLDER is the program's folder (build/bin) or the build folder above it
# (default: build).
# The radio's memory is kept in <program folder>/virtual-radio.img (made from
# the default configuration on the first run). The radio appears as the port
# ports/COM<n> of the program's folder (n = KORVEL_VIRTUAL_PORT, default 9),
# that number is stored as the configured port in language/mysetup.ini, and
# the radio is stopped when korvel exits. Extra radio options (for example
# "--band 0" or "--password 1234") go in KORVEL_RADIO_OPTIONS.
set -eu

folder=build
if [ $# -gt 0 ] && [ "$1" != "--" ]; then
    folder=$1
    shift
fi
[ "${1:-}" = "--" ] && shift

if [ -d "$folder/bin" ]; then
    folder=$folder/bin
fi
home=$(cd "$folder" 2>/dev/null && pwd) || {
    echo "run-with-virtual-radio: no program folder $folder; build the project first" >&2
    exit 2
}
port=${KORVEL_VIRTUAL_PORT:-9}
case $port in
'' | *[!0-9]*)
    echo "run-with-virtual-radio: KORVEL_VIRTUAL_PORT must be a number from 1 to 255" >&2
    exit 2
    ;;
esac
if [ "$port" -lt 1 ] || [ "$port" -gt 255 ]; then
    echo "run-with-virtual-radio: KORVEL_VIRTUAL_PORT must be a number from 1 to 255" >&2
    exit 2
fi
for program in korvel korvel-radio; do
    [ -x "$home/$program" ] || {
        echo "run-with-virtual-radio: $home/$program is missing; build it first" >&2
        exit 2
    }
done

# The configured port: key comPort of section [language] in mysetup.ini; every
# other line of the file is kept.
setup=$home/language/mysetup.ini
mkdir -p "$home/language" "$home/ports"
[ -f "$setup" ] || printf '[language]\r\nIsFirstRun=1\r\ncomPort=%s\r\n' "$port" >"$setup"
tmp=$(mktemp "$home/language/.mysetup.XXXXXX")
awk -v port="$port" '
    function put() { printf "comPort=%s\r\n", port; done = 1 }
    {
        line = $0; sub(/\r$/, "", line)
        if (line ~ /^[ \t]*\[/) {
            if (inSection && !done) put()
            inSection = (tolower(line) ~ /^[ \t]*\[language\][ \t]*$/)
            seen = seen || inSection
        } else if (inSection && tolower(line) ~ /^[ \t]*comport[ \t]*=/) {
            if (!done) put()
            next
        }
        print $0
    }
    END {
        if (inSection && !done) put()
        if (!seen) { printf "[language]\r\n"; put() }
    }' "$setup" >"$tmp"
mv "$tmp" "$setup"

# The radio, linked in as ports/COM<n>; its ready line says the port can be opened.
log=$(mktemp "${TMPDIR:-/tmp}/korvel-radio.XXXXXX")
radio_pid=
stop_radio() {
    if [ -n "$radio_pid" ]; then
        kill -TERM "$radio_pid" 2>/dev/null || true
        wait "$radio_pid" 2>/dev/null || true
        radio_pid=
    fi
    rm -f "$log"
}
trap stop_radio EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# shellcheck disable=SC2086 # the options are meant to split into words
"$home/korvel-radio" --home "$home" --image "$home/virtual-radio.img" \
    --link "$home/ports/COM$port" --pace ${KORVEL_RADIO_OPTIONS:-} >"$log" 2>&1 &
radio_pid=$!
tries=0
until grep -q '^korvel-radio ready on ' "$log"; do
    if ! kill -0 "$radio_pid" 2>/dev/null; then
        echo "run-with-virtual-radio: the virtual radio did not start:" >&2
        cat "$log" >&2
        radio_pid=
        exit 1
    fi
    tries=$((tries + 1))
    if [ $tries -gt 100 ]; then
        echo "run-with-virtual-radio: the virtual radio did not get ready" >&2
        exit 1
    fi
    sleep 0.1
done
echo "virtual radio on COM$port ($(sed -n 's/^korvel-radio ready on //p' "$log"))"

status=0
"$home/korvel" "$@" || status=$?
exit $status

#!/usr/bin/env bash
# Makes the Debian package from a build folder and checks it as a user would
# meet it: unpacked into a temporary root, the programs are started through
# their links in usr/bin with a temporary HOME; they must find their folder,
# keep their settings under HOME/.config/KORVEL and never write into the
# unpacked tree. Then lintian must find no errors.
#   packaging/check-package.sh [build folder]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
started=$SECONDS

cmake --build "$build"
rm -f "$build"/korvel_*.deb
(cd "$build" && cpack -G DEB >"$build/cpack.log" 2>&1) || { cat "$build/cpack.log" >&2; exit 1; }
debs=("$build"/korvel_*_amd64.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "package: expected one korvel_<version>_amd64.deb in $build" >&2; exit 1; }
deb=${debs[0]}
echo "== package $(basename "$deb")"
dpkg-deb -f "$deb" Depends

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
root=$tmp/root
dpkg-deb -x "$deb" "$root"
program=$root/usr/lib/korvel/V300
# Every entry of the unpacked tree with its type, mode, size and content.
tree() { (cd "$root" && find . -printf '%p %y %m %s %l\n' | sort && find . -type f -print0 | sort -z | xargs -0 md5sum); }
tree >"$tmp/tree.before"

fail() { echo "package check: $*" >&2; exit 1; }
export HOME=$tmp/home
mkdir -p "$HOME"
unset XDG_CONFIG_HOME KORVEL_HOME
export XDG_RUNTIME_DIR=$tmp/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
settings=$HOME/.config/KORVEL
cd "$tmp"

# The command line, through its link.
"$root/usr/bin/korvel-cli" new --band 1 -o "$tmp/new.dat"
"$root/usr/bin/korvel-cli" dump "$tmp/new.dat" >"$tmp/new.json"
grep -q '"BandCode": 1' "$tmp/new.json" || fail "dump does not show the new band-1 document"
# Seeded from the installed copy: the program found its folder through the link.
cmp -s "$program/language/mysetup.ini" "$settings/language/mysetup.ini" ||
    fail "korvel-cli did not seed $settings/language/mysetup.ini from $program"
[ -d "$settings/ports" ] || fail "no $settings/ports"

# The program under a virtual display, through its link: the main window must
# be painted (the start-up trace records it, then the program ends itself).
KORVEL_STARTUP_TRACE=$tmp/trace KORVEL_SPLASH_MS=1 KORVEL_QUIT_WHEN_SHOWN=1 \
    timeout 120 xvfb-run -a -s "-screen 0 1280x900x24" "$root/usr/bin/korvel" ||
    fail "korvel did not start and end cleanly (exit $?)"
grep -q '^main-painted ' "$tmp/trace" || fail "korvel never painted its main window"
[ -f "$settings/BatchFun.ini" ] || fail "korvel kept no BatchFun.ini in $settings"
grep -q '^comPort=' "$settings/language/mysetup.ini" || fail "korvel wrote no comPort in $settings"

tree >"$tmp/tree.after"
diff -u "$tmp/tree.before" "$tmp/tree.after" >&2 || fail "the programs wrote into the unpacked tree"

# Bash completion of korvel-cli (its commands and options come from --help).
if [ -f /usr/share/bash-completion/bash_completion ]; then
    complete_line() {
        PATH=$root/usr/bin:$PATH bash -c '
            source /usr/share/bash-completion/bash_completion
            source "$1"; shift
            COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1))
            COMP_LINE="$*"; COMP_POINT=${#COMP_LINE}
            _korvel_cli korvel-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
            echo "${COMPREPLY[*]}"' _ "$root/usr/share/bash-completion/completions/korvel-cli" "$@"
    }
    [ "$(complete_line korvel-cli wr)" = "write" ] || fail "completion of 'korvel-cli wr'"
    [ "$(complete_line korvel-cli write x.dat --pa)" = "--password --password-file" ] ||
        fail "completion of 'korvel-cli write x.dat --pa': $(complete_line korvel-cli write x.dat --pa)"
    [ "$(complete_line korvel-cli new --band '')" = "0 1 2" ] || fail "completion of 'new --band'"
fi

desktop-file-validate "$root/usr/share/applications/korvel.desktop" || fail "the menu entry is not valid"

echo "== lintian"
status=0
lintian --fail-on error --display-info "$deb" >"$tmp/lintian" 2>&1 || status=$?
grep -v '^running with root privileges' "$tmp/lintian" || true
[ $status -eq 0 ] || fail "lintian reports errors"
echo "== package check passed in $((SECONDS - started)) s"

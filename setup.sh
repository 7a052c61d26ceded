#!/usr/bin/env bash
# Set-up for a fresh Debian 12 machine (run as root or with sudo available).
#   ./setup.sh run    install what is needed, build, and start the program with
#                     the virtual radio attached as its serial port
#   ./setup.sh test   install what is needed, build, and run every test
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(build-essential cmake ninja-build pkg-config
          qt6-base-dev qt6-base-dev-tools libqt6serialport6-dev libgl-dev qt6-translations-l10n
          googletest libgtest-dev libgmock-dev nlohmann-json3-dev libcsv-dev
          xvfb xauth fonts-wqy-microhei imagemagick poppler-utils
          help2man lintian bash-completion desktop-file-utils
          clang-14 libclang-rt-14-dev)

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

install_packages() {
    local missing=()
    for p in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "== installing: ${missing[*]}"
        as_root apt-get update -qq
        as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
    fi
}

configure() { # configure DIR [cmake options...]
    local dir=$1; shift
    cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
}

case "${1:-}" in
run)
    install_packages
    configure build -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build build
    exec tools/run-with-virtual-radio.sh build/bin
    ;;
test)
    install_packages
    configure build -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build build
    (cd build && ctest --output-on-failure -j 2)
    # Every test again, GUI and end-to-end included, under the address and
    # undefined-behaviour sanitizers (korvel-cli and korvel-radio as well).
    # A finding ends the program with an exit code that none of the
    # programs uses (UBSan 98, ASan and its leak check 99), so no test can
    # take it for an expected failure.
    configure build-sanitize -DCMAKE_BUILD_TYPE=Debug -DKORVEL_SANITIZE=ON -DKORVEL_GUI=ON
    cmake --build build-sanitize --target korvel_tests
    (cd build-sanitize &&
        ASAN_OPTIONS=exitcode=99:detect_leaks=1 \
        UBSAN_OPTIONS=exitcode=98:halt_on_error=1:print_stacktrace=1 \
        ctest --output-on-failure -j 2 -L 'core|e2e|gui')
    # The fuzzers (clang's libFuzzer with the address and undefined-behaviour
    # sanitizers), 20 s each, two at a time; any finding fails the run.
    configure build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
        -DKORVEL_FUZZ=ON -DKORVEL_GUI=OFF -DKORVEL_TESTS=OFF
    cmake --build build-fuzz --target korvel_fuzzers
    tests/fuzz/run.sh build-fuzz 20 2
    # The Debian package, unpacked and started as a user meets it; lintian.
    packaging/check-package.sh build
    ;;
*)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac

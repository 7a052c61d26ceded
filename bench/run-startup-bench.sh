#!/bin/sh
# Runs the start-up benchmark of the GUI program under a virtual X display.
#   bench/run-startup-bench.sh [build folder] [runs]
set -eu
build=${1:-build}
runs=${2:-15}
ninja -C "$build" korvel bench_startup >/dev/null
exec xvfb-run -a -s "-screen 0 1280x900x24" "$build/bench/bench_startup" "$runs"

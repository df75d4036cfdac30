# Sourced by the window measures: a work folder $work, removed at the end,
# a private Xvfb for the programs, and the 30-year test diary of $build.
work=$(mktemp -d "/tmp/$(basename "$0" .sh)-XXXX")
trap 'kill "$xpid" 2>/dev/null; rm -rf "$work"' EXIT
for n in $(seq 70 99); do [ -e "/tmp/.X11-unix/X$n" ] || break; done
export DISPLAY=:$n QT_QPA_PLATFORM=xcb
Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 & xpid=$!
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
"$build/bin/make-test-diary" "$work/thirty.DYR"

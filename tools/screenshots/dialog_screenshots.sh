#!/bin/sh
# Pictures of every dialog and options window the start screen opens, on both quarter-VGA
# orientations, drawn by the program itself on the headless screen.
# Usage: dialog_screenshots.sh ZEL_EXECUTABLE OUTDIR
set -eu
exe=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
out=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# name: the keys that open it from the start screen
windows='dialog_survey_setup:S
dialog_system_setup:Y
dialog_logger_setup:O
dialog_gps_port_setup:G
window_monitor_gps:N
window_map_options:M
window_profile_options:P
dialog_colour:P S
dialog_gps_message:N S'

# The GPS receiver: a pseudo-terminal held open while the pictures are taken, so that the
# monitor opens its port.
gps_tty="$work/gps_tty"
python3 -c 'import os, pty, sys, time
master, slave = pty.openpty()
open(sys.argv[1], "w").write(os.ttyname(slave))
time.sleep(600)' "$gps_tty" &
receiver=$!
trap 'kill $receiver; rm -rf "$work"' EXIT
while [ ! -s "$gps_tty" ]; do sleep 0.1; done

for size in 240x320 320x240; do
    echo "$windows" | while IFS=: read -r name keys; do
        script="$work/$name.txt"
        echo 'wait 300' > "$script"
        for k in $keys; do printf 'key %s\nwait 300\n' "$k" >> "$script"; done
        printf 'screenshot %s/%s_%s.png\nquit\n' "$out" "$name" "$size" >> "$script"
        root="$work/root_${name}_$size"
        mkdir -p "$root"
        "$exe" --headless --root "$root" --screen "$size" --port "COM2=$(cat "$gps_tty")" --script "$script"
    done
done

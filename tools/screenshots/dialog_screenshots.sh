#!/bin/sh
# Pictures of every dialog and options window, on both quarter-VGA orientations, drawn by the
# program itself on the headless screen: those the start screen opens, and the GPS dialogs of
# the logging window's menu, opened from a run on a GRAD601 and a GPS receiver played by
# zel-devsim.
# Usage: dialog_screenshots.sh ZEL_EXECUTABLE OUTDIR [ZEL_DEVSIM]
# ZEL_DEVSIM defaults to tools/devsim/zel-devsim of the build folder that holds the executable.
set -eu
exe=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
out=$(cd "$2" && pwd)
devsim=${3:-$(dirname "$exe")/../../tools/devsim/zel-devsim}
work=$(mktemp -d)
pids=''
stop_devices() {
    for pid in $pids; do kill "$pid" 2>/dev/null || true; done
    for pid in $pids; do wait "$pid" 2>/dev/null || true; done
    pids=''
}
trap 'stop_devices; rm -rf "$work"' EXIT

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
pids="$pids $!"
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
stop_devices

# The logging window's GPS dialogs: "&Logging" starts a run in Monitor, which needs the
# instrument and the GPS receiver; the ASCII file's parameters are asked for only after a fix.
# name: the keys that open it from the logging window ("M C" is the menu's "&Coordinates")
logging_windows='dialog_gps_warning:W
dialog_coordinates:M C
dialog_ascii_file:I'

for size in 240x320 320x240; do
    dir="$work/run_$size"
    mkdir -p "$dir"
    "$devsim" grad601 --link "$dir/grad601.tty" --sensors 2 --rate 10 --seed 3 2>"$dir/grad601.log" &
    pids="$pids $!"
    "$devsim" nmea --link "$dir/gps.tty" --rate 1 --sentences gga,gsa --utc 10:00:00 2>"$dir/gps.log" &
    pids="$pids $!"
    tries=0
    until [ -L "$dir/grad601.tty" ] && [ -L "$dir/gps.tty" ]; do
        tries=$((tries + 1))
        [ "$tries" -le 100 ] || { echo "zel-devsim did not start" >&2; exit 1; }
        sleep 0.05
    done
    script="$dir/steps.txt"
    printf 'key L\nwait 3000\n' > "$script"
    echo "$logging_windows" | while IFS=: read -r name keys; do
        for k in $keys; do printf 'key %s\nwait 500\n' "$k" >> "$script"; done
        printf 'screenshot %s/%s_%s.png\nkey Escape\nwait 500\n' "$out" "$name" "$size" >> "$script"
    done
    printf 'key X\nwait 500\nquit\n' >> "$script"
    timeout 60 "$exe" --headless --root "$dir/root" --screen "$size" \
        --port "COM1=$dir/grad601.tty" --port "COM2=$dir/gps.tty" --script "$script"
    stop_devices
done

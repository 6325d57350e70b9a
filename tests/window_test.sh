#!/usr/bin/env bash
# Pellumbra in a real X window, used as a person would: the signal generator
# on COM3, Start clicked, sweeps on the screen, a zoom drag, Stop, "Ende";
# signals and a destroyed window end it as cleanly.
# Remembered settings across two runs. Then Start on a missing device and the
# error box's texts.
# Arguments: the pellumbra binary, the pellumbra-siggen binary, a folder for screenshots.
set -euo pipefail
app=$1 generator=$2 out=$3
mkdir -p "$out"
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; wait 2>/dev/null || true; }
trap cleanup EXIT
# Settings of the user running the tests stay out of it.
export XDG_CONFIG_HOME="$out/config"
rm -rf "$XDG_CONFIG_HOME"
# shellcheck source=support/xsession.sh
source "$(dirname "$0")/support/xsession.sh"

start_app() {
  "$app" "$@" & app_pid=$!; pids+=("$app_pid")
  find_main_window
}

# --- A live sweep from the generator ---
coproc GENERATOR { exec "$generator" --wave sine --period 250 --amplitude 100 --offset 128; }
pids+=("$GENERATOR_PID")
read -r device <&"${GENERATOR[0]}"
export PELLUMBRA_COM3=$device
start_app
shot "$out/idle.png"
[ "$(dark "$out/idle.png")" = 0 ] || fail "the plot area is not empty before Start"
[ "$(pixel "$out/idle.png" $((cx + 58)) $((cy + 200)))" = "srgb(128,0,0)" ] || fail "no maroon Volt axis"

click $((cx + 853)) $((cy + 140))   # Start
sleep 1.5
shot "$out/pellumbra.png"
import -window "$wid" "$out/screenshot.png"   # the window alone, as docs/screenshot.png shows it
trace=$(dark "$out/pellumbra.png")
awk -v f="$trace" 'BEGIN { exit !(f > 0.001 && f < 0.1) }' || fail "no trace in the plot area (dark fraction $trace)"

# A drag to the right zooms in: the sample axis labels change.
axis() { convert "$1" -crop "673x30+$cx+$((cy + 386))" +repage "$2"; }
axis "$out/pellumbra.png" "$out/axis-before.png"
# Moves spaced out: Qt merges motions that come together, and the first one
# with the button down only takes the reference.
xdotool mousemove $((cx + 308)) $((cy + 208)) mousedown 1
for x in 318 358 408; do sleep 0.1; xdotool mousemove $((cx + x)) $((cy + 208)); done
xdotool mouseup 1
sleep 0.3
shot "$out/zoomed.png"
axis "$out/zoomed.png" "$out/axis-after.png"
changed=$(compare -metric AE "$out/axis-before.png" "$out/axis-after.png" null: 2>&1 || true)
[ "${changed%% *}" != 0 ] || fail "the axis did not follow the zoom"

click $((cx + 853)) $((cy + 172))   # Stop
sleep 0.5
shot "$out/stopped.png"
awk -v f="$(dark "$out/stopped.png")" 'BEGIN { exit !(f > 0.001) }' || fail "the trace is gone after Stop"

end_app
flock -n "$device" true || fail "the device is still held after the program ended"

# Ends by the same path as "Ende" when told to, and when its window is destroyed.
ends_cleanly() {
  for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$app_pid" 2>/dev/null && fail "$1 did not end the program"
  set +e; wait "$app_pid"; code=$?; set -e
  [ "$code" -eq 0 ] || fail "exit code $code after $1"
  flock -n "$device" true || fail "the device is still held after $1"
}
for way in SIGTERM SIGINT SIGHUP windowclose; do
  start_app
  click $((cx + 853)) $((cy + 140))   # Start
  sleep 0.5
  flock -n "$device" true && fail "the port did not open before $way"
  if [ "$way" = windowclose ]; then xdotool windowclose "$wid"; else kill -s "${way#SIG}" "$app_pid"; fi
  ends_cleanly "$way"
done

# --- The command line: the port and Start, no other step ---
unset PELLUMBRA_COM3
start_app --port "$device" --start
sleep 1.5
shot "$out/command-line.png"
awk -v f="$(dark "$out/command-line.png")" 'BEGIN { exit !(f > 0.001 && f < 0.1) }' || fail "--port --start shows no sweep"
end_app
out_help=$(env -u DISPLAY "$app" --help) || fail "--help failed without a display"
grep -q -- "--port <NAME>" <<<"$out_help" || fail "--help says: $out_help"
set +e; env -u DISPLAY "$app" --baud fast 2>/dev/null; code=$?; set -e
[ "$code" -eq 2 ] || fail "--baud fast ended with $code, not 2"

# --- Extras: a rising-edge trigger holds a square wave still; Ctrl+S saves the sweep ---
coproc SQUARE { exec "$generator" --wave square --period 400 --amplitude 100 --offset 128; }
pids+=("$SQUARE_PID")
read -r square <&"${SQUARE[0]}"
export HOME="$out/home"
rm -rf "$HOME"; mkdir -p "$HOME/Documents"
start_app --port "$square" --start
sleep 0.5
click $((cx + 800)) $((cy + 300))   # the info text: gives the window the keyboard
xdotool key ctrl+2
sleep 0.5
plot() { convert "$1" -crop "552x346+$((cx + 109))+$((cy + 39))" +repage "$2"; }
for n in 1 2 3; do shot "$out/square-$n.png"; plot "$out/square-$n.png" "$out/square-plot-$n.png"; sleep 0.35; done
for n in 2 3; do
  differ=$(compare -metric AE "$out/square-plot-1.png" "$out/square-plot-$n.png" null: 2>&1 || true)
  [ "${differ%% *}" = 0 ] || fail "rising-edge frames differ ($differ pixels)"
done
awk -v f="$(dark "$out/square-1.png")" 'BEGIN { exit !(f > 0.001) }' || fail "no square wave shown"
click $((cx + 122)) "$menu_y"   # "Extras", open for the README's picture
sleep 0.5
shot "$out/extras-open.png"
convert "$out/extras-open.png" -crop "958x$((HEIGHT))+$cx+$Y" +repage "$out/extras.png"
xdotool key Escape
sleep 0.2
# Every item by keys alone: Alt+X opens Extras, a group's mnemonic opens the
# group on its first item, the arrows and Return choose one.
xdotool key alt+x; sleep 0.3; xdotool key m; sleep 0.3; xdotool key Down Return
await xdotool search --onlyvisible --name '^Spektrum$' || fail "Alt+X, M, Down, Return opened no spectrum"
click $((cx + 800)) $((cy + 300))   # back to the window, which closes it by its key
xdotool key ctrl+f
sleep 0.5
[ -z "$(xdotool search --onlyvisible --name '^Spektrum$' 2>/dev/null)" ] || fail "Ctrl+F left the spectrum open"
xdotool key ctrl+s
await xdotool search --onlyvisible --name '^Sweep speichern$' || fail "no save dialog"
sleep 0.5
import -window root "$out/save-dialog.png"
xdotool key Return
await bash -c "ls '$HOME'/Documents/pellumbra-*.csv" || fail "Ctrl+S saved nothing"
csv=$(ls "$HOME"/Documents/pellumbra-*.csv)
# The stream's rate is measured by now: the time column follows the three.
[ "$(head -1 "$csv")" = "sample,bit,volt,time_s" ] || fail "the CSV starts with: $(head -1 "$csv")"
[ "$(wc -l <"$csv")" = 501 ] || fail "the CSV has $(wc -l <"$csv") lines"
end_app

# --- The time base by command line: pre-trigger and the time axis; roll ---
start_app --port "$square" --start --trigger rising --pretrigger 25 --time-axis --length 1000
sleep 2
shot "$out/timebase-full.png"
import -window "$wid" "$out/timebase.png"   # the README's picture
awk -v f="$(dark "$out/timebase-full.png")" 'BEGIN { exit !(f > 0.001) }' || fail "no sweep with pre-trigger"
# The trigger's mark hangs from the plot's top edge a quarter of the way across.
[ "$(pixel "$out/timebase-full.png" $((cx + 246)) $((cy + 40)))" = "srgb(0,0,192)" ] || fail "no trigger mark"
# The rising edge sits under the mark, 0 on the time axis.
plot "$out/timebase-full.png" "$out/timebase-plot.png"
edge=$(convert "$out/timebase-plot.png" -crop "5x300+135+20" +repage -colorspace gray -threshold 50% -negate \
  -format '%[fx:mean]' info:)
awk -v f="$edge" 'BEGIN { exit !(f > 0.1) }' || fail "no edge under the trigger mark ($edge)"
end_app
start_app --port "$device" --start --roll --length 2000
sleep 1.5
shot "$out/roll-1.png"; plot "$out/roll-1.png" "$out/roll-plot-1.png"
sleep 0.4
shot "$out/roll-2.png"; plot "$out/roll-2.png" "$out/roll-plot-2.png"
awk -v f="$(dark "$out/roll-1.png")" 'BEGIN { exit !(f > 0.001) }' || fail "nothing rolls in"
moved=$(compare -metric AE "$out/roll-plot-1.png" "$out/roll-plot-2.png" null: 2>&1 || true)
[ "${moved%% *}" != 0 ] || fail "the roll picture does not move"
end_app

# --- Reading tools by command line: the cursors, the measurements and the spectrum windows ---
start_app --port "$device" --start --cursors 100,300 --measurements --spectrum
await xdotool search --onlyvisible --name '^Messungen$' || fail "no measurements window"
await xdotool search --onlyvisible --name '^Spektrum$' || fail "no spectrum window"
measurements=$(xdotool search --onlyvisible --name '^Messungen$' | head -1)
spectrum=$(xdotool search --onlyvisible --name '^Spektrum$' | head -1)
# Side by side for the README's picture: the two windows above the main one.
xdotool windowmove "$wid" 420 370; find_main_window
xdotool windowmove "$spectrum" 0 0; xdotool windowsize "$spectrum" 620 350
xdotool windowmove "$measurements" 640 0; xdotool windowsize "$measurements" 760 350
sleep 1.5
shot "$out/reading.png"
# Cursor A's dashed green line at sample 100 of 500 in the plot.
column=$((cx + 109 + 110))
convert "$out/reading.png" -crop "1x12+$column+$((cy + 40))" +repage txt:- | grep -qi "#008000" || fail "no cursor A"
# Out of the way of the main window's menu, which goes back to its place.
xdotool windowmove "$measurements" 3000 0; xdotool windowmove "$spectrum" 3000 600
xdotool windowmove "$wid" 434 239; find_main_window
end_app

# --- Recording and playback by command line; persistence over a noisy sine ---
rec="$out/recording.wav"
rm -f "$rec"
start_app --port "$device" --baud 921600 --start --record "$rec"
sleep 2
end_app
samples=$(sox --i -s "$rec") rate=$(sox --i -r "$rec")
[ "$samples" -gt 5000 ] || fail "the recording holds $samples samples"
# The header states the measured rate, the generator's 11520 B/s or 5760 samples a
# second (within what a short, sanitized run measures), not what 921600 baud could carry.
{ [ "$rate" -ge 5500 ] && [ "$rate" -le 6050 ]; } || fail "the recording's rate is $rate"
status=0
"$app" --record "$rec" 2>/dev/null || status=$?
[ "$status" = 2 ] || fail "--record over an existing file: exit status $status"
sox -n -r 8000 -e unsigned -b 8 "$out/sine.wav" synth 10 sine 40 vol 0.7
sox -n -r 8000 -e unsigned -b 8 "$out/noise.wav" synth 10 whitenoise vol 0.1
sox -m "$out/sine.wav" "$out/noise.wav" "$out/noisy.wav"
start_app --replay "$out/noisy.wav" --persistence inf
sleep 3
shot "$out/persistence-full.png"
import -window "$wid" "$out/persistence.png"   # the README's picture
bluish=$(convert "$out/persistence-full.png" -crop "552x346+$((cx + 109))+$((cy + 39))" +repage \
  -fx '(b - r) > 0.25' -format '%[fx:mean]' info:)
awk -v f="$bluish" 'BEGIN { exit !(f > 0.02) }' || fail "no persistence around the trace ($bluish)"
end_app

# --- Remembered settings: stored at "Ende", back at the next start, the command line over them ---
conf="$XDG_CONFIG_HOME/pellumbra/pellumbra.conf"
start_app --remember --length 1000 --level 100
end_app
grep -qx 'length=1000' "$conf" || fail "--remember stored no length: $(cat "$conf" 2>&1)"
start_app --level 60
end_app
{ grep -qx 'length=1000' "$conf" && grep -qx 'level=60' "$conf"; } || fail "not restored: $(cat "$conf")"
rm "$conf"

# --- Start on a missing device ---
export PELLUMBRA_COM3=/nonexistent/tty
start_app
click $((cx + 853)) $((cy + 140))   # Start
await xdotool search --onlyvisible --name '^pellumbra$' || fail "no error box"
box=$(xdotool search --onlyvisible --name '^pellumbra$' | head -1)
eval "$(xdotool getwindowgeometry --shell "$box")"
# A triple click selects the message; X keeps the selection for us to read.
xdotool mousemove $((X + 150)) $((Y + 17)) click --repeat 3 --delay 50 1
sleep 0.3
text=$(xclip -o)
grep -Fxq "Unable to open com port (Error: 2)" <<<"$text" || fail "error box says: $text"
# Below it, what that means, naming the device that was tried.
xdotool mousemove $((X + 150)) $((Y + 50)) click --repeat 3 --delay 50 1
sleep 0.3
hint=$(xclip -o)
grep -Fq "/nonexistent/tty" <<<"$hint" || fail "the error box's hint does not name the device: $hint"
xdotool key Return
await bash -c "! xdotool search --onlyvisible --name '^pellumbra\$'" || fail "the error box stayed"
eval "$(xdotool getwindowgeometry --shell "$wid")"
end_app
echo "window test passed"

#!/usr/bin/env bash
# pellumbra.exe under wine in a real X window: the window comes up with its
# controls, Start on COM3 (a pseudo-terminal fed by the Linux signal
# generator) shows a sweep, its remote control answers on loopback, "Ende"
# ends it with exit code 0.
# Arguments: pellumbra.exe, the Linux pellumbra-siggen, the modem-line library
# (ptymodemlines.so), a folder for screenshots.
set -euo pipefail
app=$1 generator=$2 preload=$3 out=$4
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$out"
pids=()
# Wine's server and desktop live on this test's X server, which ends here: they
# end first, so that nothing of wine's outlives the test holding its output.
cleanup() {
  if [ -n "${WINEPREFIX:-}" ]; then
    wineserver -k >/dev/null 2>&1 </dev/null || true
    timeout 10 wineserver -w >/dev/null 2>&1 </dev/null || true
    rm -f "$WINEPREFIX/.pellumbra-display"
  fi
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
}
trap cleanup EXIT
source "$here/../support/xsession.sh"
source "$here/wineprefix.sh"

coproc GENERATOR { exec "$generator" --wave sine --period 250 --amplitude 100 --offset 128; }
pids+=("$GENERATOR_PID")
read -r device <&"${GENERATOR[0]}"
ln -sfn "$device" "$WINEPREFIX/dosdevices/com3"

# Qt's GDI font engine draws no text in an editable combo box under wine
# unless the box has a font of its own, as the program's have: FreeType is
# used, as a user under wine would, and the boxes' text is checked below.
# Its output goes to a log: a wine process it starts (the desktop) inherits it.
scpi_port=$((20000 + RANDOM % 20000))
QT_QPA_PLATFORM=windows:fontengine=freetype LD_PRELOAD="$preload" wine "$app" --scpi "$scpi_port" >"$out/wine.log" 2>&1 </dev/null &
app_pid=$!
pids+=("$app_pid")
find_main_window
[ "$WIDTH" -ge 900 ] && [ "$HEIGHT" -ge 480 ] || fail "the window is ${WIDTH}x$HEIGHT"
sleep 0.5
shot "$out/idle.png"
[ "$(dark "$out/idle.png")" = 0 ] || fail "the plot area is not empty before Start"
[ "$(pixel "$out/idle.png" $((cx + 58)) $((cy + 200)))" = "srgb(128,0,0)" ] || fail "no maroon Volt axis"
lamp_off=$(pixel "$out/idle.png" $((cx + 796)) $((cy + 140)))
# Text in the port box's edit field ("3"): dark pixels inside the box.
text=$(convert "$out/idle.png" -crop "80x16+$((cx + 846))+$((cy + 45))" +repage -colorspace gray -threshold 50% \
  -negate -format '%[fx:mean]' info:)
awk -v f="$text" 'BEGIN { exit !(f > 0.005) }' || fail "no text in the port box (dark fraction $text)"

click $((cx + 853)) $((cy + 140))   # Start
sleep 2
shot "$out/sweep.png"
import -window "$wid" "$out/pellumbra-wine.png"
trace=$(dark "$out/sweep.png")
awk -v f="$trace" 'BEGIN { exit !(f > 0.001 && f < 0.1) }' || fail "no trace in the plot area (dark fraction $trace)"
[ "$(pixel "$out/sweep.png" $((cx + 796)) $((cy + 140)))" != "$lamp_off" ] || fail "the lamp did not turn on"

# The remote control over Winsock: the identity, then the sweep shown as a block of 500 bytes.
answer=$(/usr/bin/python3 - "$scpi_port" <<'EOF'
import socket, sys
s = socket.create_connection(("127.0.0.1", int(sys.argv[1])), timeout=10)
s.sendall(b"*IDN?\n:WAV:DATA?\n")
data = b""
while b"\n" not in data or len(data) < data.index(b"\n") + 1 + 5 + 500 + 1:
    chunk = s.recv(65536)
    if not chunk:
        break
    data += chunk
identity, block = data.split(b"\n", 1)
print(identity.decode(), block[:5].decode(), len(block))
EOF
) || fail "the remote control did not answer"
[[ "$answer" == "Pellumbra,Serial Scope,0,"*" #3500 506" ]] || fail "the remote control answered: $answer"

end_app
echo "pellumbra.exe under wine: window, sweep, remote control, Ende: passed"

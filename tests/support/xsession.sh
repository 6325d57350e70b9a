# An X session for the tests that drive Pellumbra in a real window: sourcing
# starts an Xvfb of its own and exports DISPLAY; then screenshots and clicks.
# Expects $out (a folder for the X server's log and the screenshots) and the
# array pids, whose processes the caller ends at exit.
xvfb_log="$out/xvfb.log"
fail() {
  echo "FAIL: $*" >&2
  # What the X server said, should it be the cause.
  [ -z "${xvfb_pid:-}" ] || kill -0 "$xvfb_pid" 2>/dev/null || echo "the X server has exited" >&2
  [ -s "$xvfb_log" ] && tail -20 "$xvfb_log" >&2
  exit 1
}

# Waits up to 10 s for a command to succeed.
await() { for _ in $(seq 100); do "$@" >/dev/null 2>&1 && return 0; sleep 0.1; done; return 1; }

# A display number far from the usual ones (:0, xvfb-run's :99), so that no
# other X server on this host, in this or a neighbouring container, answers
# for ours. Xvfb writes the number when it is ready; it refuses a display in
# use and exits, and then the next number is tried. It must not reset when its
# last client leaves: a client that connects then, as the program does right
# after the check below, can be refused.
start_x() {
  local display_file n
  display_file=$(mktemp)
  for _ in $(seq 20); do
    n=$((RANDOM % 800 + 200))
    [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -displayfd 3 -screen 0 1400x900x24 -nolisten tcp -noreset 3>"$display_file" >"$xvfb_log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
      if [ -s "$display_file" ]; then
        pids+=("$xvfb_pid"); export DISPLAY=":$n"; rm -f "$display_file"; return 0
      fi
      kill -0 "$xvfb_pid" 2>/dev/null || break
      sleep 0.1
    done
    kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true
  done
  rm -f "$display_file"
  return 1
}
start_x || fail "no X server"
await xdpyinfo || fail "cannot reach the X server at $DISPLAY"

shot() { import -window root "$1"; }
pixel() { convert "$1" -format "%[pixel:p{$2,$3}]" info:; }
# Fraction of dark pixels inside the plot area (frame excluded).
dark() { convert "$1" -crop "552x346+$((cx + 109))+$((cy + 39))" +repage -colorspace gray -threshold 50% -negate -format '%[fx:mean]' info:; }
click() { xdotool mousemove "$1" "$2" click 1; }

# Finds the main window; the client area lies between the menu bar and the
# status line (76 pixels high). Sets wid, X, Y, WIDTH, HEIGHT, cx, cy (the
# client area's top left) and menu_y.
status_height=76
find_main_window() {
  await xdotool search --onlyvisible --name '^   Pellumbra$' || fail "no main window"
  wid=$(xdotool search --onlyvisible --name '^   Pellumbra$' | head -1)
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  cx=$X; cy=$((Y + HEIGHT - status_height - 421)); menu_y=$((Y + (HEIGHT - status_height - 421) / 2))
}

# Chooses "Ende" and expects the program ($app_pid) to end with exit code 0.
end_app() {
  click $((X + 20)) "$menu_y"   # "Ende"
  for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$app_pid" 2>/dev/null && fail "Ende did not end the program"
  set +e; wait "$app_pid"; code=$?; set -e
  [ "$code" -eq 0 ] || fail "exit code $code"
}

# The wine prefix of a test run, sourced by the wine tests: one prefix and one
# wine server for as long as the display stays the same, since a cold start
# takes seconds. The server
# and wine's own services outlive the caller, so they get none of its output
# streams, which ctest waits to see closed.
export WINEPREFIX=${WINEPREFIX:-${TMPDIR:-/tmp}/pellumbra-wine}
export WINEDEBUG=-all
mkdir -p "$WINEPREFIX"
# Wine's desktop stays on the display its server started with (or on none):
# a test on another display needs a server of its own.
display_marker="$WINEPREFIX/.pellumbra-display"
if [ "$(cat "$display_marker" 2>/dev/null)" != "${DISPLAY:-none}" ]; then
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w >/dev/null 2>&1 || true
  echo "${DISPLAY:-none}" > "$display_marker"
fi
wineserver -p >/dev/null 2>&1 </dev/null || true # already running
# A server still shutting down can turn the first wineboot away: once more,
# and what it said when it fails again.
if ! wineboot >/dev/null 2>&1 </dev/null; then
  sleep 1
  wineboot </dev/null >"$WINEPREFIX/.wineboot.log" 2>&1 || {
    echo "wineboot failed twice:" >&2
    cat "$WINEPREFIX/.wineboot.log" >&2
    exit 1
  }
fi

# The wine prefix of a test run, sourced by the wine tests: one prefix and one
# wine server for the whole run, since a cold start takes seconds. The server
# and wine's own services outlive the caller, so they get none of its output
# streams, which ctest waits to see closed.
export WINEPREFIX=${WINEPREFIX:-${TMPDIR:-/tmp}/pellumbra-wine}
export WINEDEBUG=-all
mkdir -p "$WINEPREFIX"
wineserver -p >/dev/null 2>&1 </dev/null || true # already running
wineboot >/dev/null 2>&1 </dev/null

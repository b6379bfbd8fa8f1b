# Sourced by the scripts that run tests and benchmarks:
#
#   . scripts/test-home.sh && use_test_home BUILD_DIR
#
# points HOME and the XDG folders at BUILD_DIR/test-home, so that what the
# tests start (Qt, dconf, the accessibility bus, Mesa's shader cache, wine,
# Orca) keeps its files in the build tree instead of the home of whoever
# runs them.  The session bus of the desktop is left out for the same
# reason: the tests that need a bus start one of their own.
use_test_home() {
  local root
  mkdir -p "$1/test-home"
  root="$(cd "$1/test-home" && pwd)"
  mkdir -p "$root/.config" "$root/.cache" "$root/.local/share" "$root/.local/state" "$root/run"
  chmod 700 "$root/run"
  export HOME="$root" XDG_CONFIG_HOME="$root/.config" XDG_CACHE_HOME="$root/.cache" \
    XDG_DATA_HOME="$root/.local/share" XDG_STATE_HOME="$root/.local/state" XDG_RUNTIME_DIR="$root/run"
  unset DBUS_SESSION_BUS_ADDRESS
}

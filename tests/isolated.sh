#!/bin/sh
# Runs one test with a private runtime folder and throw-away config and data
# folders, and with every network endpoint aimed at the loopback address, so
# that no test touches a user's settings or logs or reaches a real device;
# whatever a test leaves behind, temporary files included, is removed.
tmp=$(mktemp -d "${TMPDIR:-/tmp}/velmo-test.XXXXXX") || exit 1
mkdir -p "$tmp/runtime" "$tmp/config" "$tmp/data" "$tmp/cache" "$tmp/home" "$tmp/tmp"
chmod 700 "$tmp/runtime"
export QT_QPA_PLATFORM=offscreen
export QT_QUICK_CONTROLS_STYLE=Basic
export XDG_RUNTIME_DIR="$tmp/runtime"
export XDG_CONFIG_HOME="$tmp/config"
export XDG_DATA_HOME="$tmp/data"
export XDG_CACHE_HOME="$tmp/cache"
export HOME="$tmp/home"
# Temporary files (downloads, exports) go with the rest.
export TMPDIR="$tmp/tmp"
export VELMO_DEVICE_HOST=127.0.0.1
export VELMO_DEVICE_PORT=9
export VELMO_DEVICE_WEB_PORT=9
export VELMO_SERVICE_URL=http://127.0.0.1:9/
export VELMO_SITE_URL=http://127.0.0.1:9/
export VELMO_INSTANCE_KEY="velmo_test_$$"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
cd "$tmp" || exit 1
"$@"
status=$?
cd / && rm -rf "$tmp"
exit $status

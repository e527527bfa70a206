#!/bin/sh
# A picture of the running program's main window under Xvfb, with private
# settings folders and every endpoint on the loopback address (no device
# answers, so the window shows its offline state).
#   tools/window-screenshot.sh BUILD_DIR [OUT.png] [rokta]
# "rokta" as third argument starts with the power module selected.
set -e
build=${1:?usage: $0 BUILD_DIR [OUT.png] [rokta]}
for tool in xvfb-run import; do
    command -v "$tool" >/dev/null 2>&1 || {
        echo "$0 needs $tool (Debian: apt-get install xvfb imagemagick)" >&2
        exit 1
    }
done
out=${2:-window.png}
case "$out" in /*) ;; *) out="$PWD/$out" ;; esac
tmp=$(mktemp -d "${TMPDIR:-/tmp}/velmo-window-shot.XXXXXX")
mkdir -p "$tmp/runtime" "$tmp/config/Velmo" && chmod 700 "$tmp/runtime"
trap 'rm -rf "$tmp"' EXIT
if [ "$3" = "rokta" ]; then
    printf '[General]\nlastDeviceIdSelected=4\ndeviceSelectorStartupShowCount=50\nvariableHeightDemoCnt=3\n' \
        > "$tmp/config/Velmo/Velmo.conf"
else
    printf '[General]\ndeviceSelectorStartupShowCount=50\nvariableHeightDemoCnt=3\n' \
        > "$tmp/config/Velmo/Velmo.conf"
fi
export XDG_RUNTIME_DIR="$tmp/runtime" HOME="$tmp" XDG_CONFIG_HOME="$tmp/config" XDG_DATA_HOME="$tmp/data"
export QT_QPA_PLATFORM=xcb
# The module VELMO lives at qrc:/VELMO; make sure the engine looks there.
export QML_IMPORT_PATH=":/"
export VELMO_DEVICE_HOST=127.0.0.1 VELMO_DEVICE_PORT=9 VELMO_DEVICE_WEB_PORT=9
export VELMO_SERVICE_URL=http://127.0.0.1:9/ VELMO_SITE_URL=http://127.0.0.1:9/
export VELMO_INSTANCE_KEY="velmo_shot_$$"
xvfb-run -a -s "-screen 0 1920x1080x24" sh -c "
    '$build/velmo' & pid=\$!
    sleep 4
    import -window root '$out'
    kill \$pid
    wait \$pid 2>/dev/null || true
"
echo "saved $out"

#!/bin/sh
# Pictures of the form-control gallery (tst_gallery.qml) in a real window
# under Xvfb: OUT.png with every control at rest, OUT_open.png with a combo
# box list open over the dimmed window.
#   tests/qml/controls/make-screenshot.sh BUILD_DIR [OUT.png]
set -e
here=$(cd "$(dirname "$0")" && pwd)
build=${1:?usage: $0 BUILD_DIR [OUT.png]}
out=${2:-controls.png}
case "$out" in /*) ;; *) out="$PWD/$out" ;; esac
tmp=$(mktemp -d "${TMPDIR:-/tmp}/velmo-shot.XXXXXX")
mkdir -p "$tmp/runtime" && chmod 700 "$tmp/runtime"
trap 'rm -rf "$tmp"' EXIT
XDG_RUNTIME_DIR="$tmp/runtime" HOME="$tmp" XDG_CONFIG_HOME="$tmp" \
QT_QPA_PLATFORM=xcb QT_QUICK_CONTROLS_STYLE=Basic VELMO_CONTROLS_SHOT="$out" \
    xvfb-run -a -s "-screen 0 1400x900x24" \
    "$build/tests/qml/tst_qmlcontrols" -input "$here/tst_gallery.qml"
echo "saved $out and ${out%.png}_open.png"

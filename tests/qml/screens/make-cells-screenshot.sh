#!/bin/sh
# A picture of the dash cell gallery (CellGallery.qml, every cell and widget
# filled from the kernel's sensors) in a real window under Xvfb. The fake
# dash and the web stand-ins of the screen runner listen on 127.0.0.1 only.
#   tests/qml/screens/make-cells-screenshot.sh BUILD_DIR [OUT.png]
set -e
here=$(cd "$(dirname "$0")" && pwd)
build=${1:?usage: $0 BUILD_DIR [OUT.png]}
out=${2:-cells.png}
case "$out" in /*) ;; *) out="$PWD/$out" ;; esac
"$here/../../isolated.sh" xvfb-run -a -s "-screen 0 1400x900x24" \
    env QT_QPA_PLATFORM=xcb VELMO_CELLS_SHOT="$out" \
    "$build/tests/qml/tst_qmlscreens" -input "$here/tst_smoke.qml" ScreensSmoke::test_cell_gallery
echo "saved $out"

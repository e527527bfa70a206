#!/usr/bin/env bash
# Installs what is missing, builds, and then either starts the program
# ("run", against a real device), runs every test ("test"), or starts the
# program against a stand-in dash or power module on this computer
# ("demo dash" / "demo pdm"). Debian bookworm; root or sudo.
set -euo pipefail
mode="${1:-run}"
here="$(cd "$(dirname "$0")/.." && pwd)"

packages=(cmake ninja-build g++ zlib1g-dev ccache pkg-config
  qt6-base-dev qt6-declarative-dev qt6-declarative-dev-tools qt6-svg-dev qt6-positioning-dev qt6-5compat-dev
  qml6-module-qtquick qml6-module-qtqml qml6-module-qtquick-controls qml6-module-qtquick-templates
  qml6-module-qtquick-layouts qml6-module-qtquick-window qml6-module-qtquick-dialogs qml6-module-qtquick-shapes
  qml6-module-qt-labs-folderlistmodel qml6-module-qt-labs-platform qml6-module-qt-labs-settings
  qml6-module-qt5compat-graphicaleffects qml6-module-qtpositioning qml6-module-qttest
  qml6-module-qtqml-workerscript qml6-module-qtqml-models
  libqt6svg6 qt6-qpa-plugins qt6-translations-l10n fonts-dejavu-core fonts-dejavu-extra xvfb xauth)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y --no-install-recommends "${missing[@]}"
fi

export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/velmo-ccache}"
# Paths relative to the checkout, so that another clone or work tree of the
# project reuses the compiled objects.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$here}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-true}"
jobs="$(nproc)"

case "$mode" in
  run)
    build="$here/build"
    cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DVELMO_BUILD_TESTS=OFF
    cmake --build "$build" --target velmo -j "$jobs"
    exec "$build/velmo" "${@:2}"
    ;;
  test)
    # Tests build with AddressSanitizer and UndefinedBehaviorSanitizer.
    build="$here/build-tests"
    cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
      -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DVELMO_SANITIZE=ON -DVELMO_BUILD_TESTS=ON
    cmake --build "$build" -j "$jobs"
    # Every QML document passes qmllint (.qmllint.ini): a warning fails the run.
    cmake --build "$build" --target all_qmllint
    cd "$build"
    # A test that fails once fails the run.
    ctest --output-on-failure -j "$jobs" --timeout 900
    ;;
  demo)
    role="${2:-dash}"
    if [ "$role" != dash ] && [ "$role" != pdm ]; then
      echo "usage: $0 demo dash|pdm" >&2
      exit 2
    fi
    # Release, no sanitizers, a build folder of its own; only the program and
    # the stand-in are built.
    build="$here/build-demo"
    cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DVELMO_SANITIZE=OFF -DVELMO_BUILD_TESTS=ON
    cmake --build "$build" --target velmo velmo-fakedevice -j "$jobs"

    # Private settings, data and runtime folders, kept between demo runs
    # (delete build-demo/demo-<role> to start afresh); the stand-in keeps its
    # settings image there too.
    demo="$build/demo-$role"
    mkdir -p "$demo/config/Velmo" "$demo/data" "$demo/runtime" "$demo/device"
    chmod 700 "$demo/runtime"
    if [ ! -e "$demo/config/Velmo/Velmo.conf" ]; then
      device_id=0
      [ "$role" = pdm ] && device_id=4
      printf '[General]\nlastDeviceIdSelected=%s\n' "$device_id" > "$demo/config/Velmo/Velmo.conf"
    fi

    # The stand-in on a free loopback port; its line per message goes to the
    # terminal and to device.log.
    log="$demo/device.log"
    : > "$log"
    "$build/tests/velmo-fakedevice" --role "$role" --port 0 --state "$demo/device" > "$log" 2>&1 &
    device_pid=$!
    tail -n +1 -f "$log" &
    tail_pid=$!
    trap 'kill "$device_pid" "$tail_pid" 2>/dev/null; wait "$device_pid" "$tail_pid" 2>/dev/null' EXIT INT TERM
    port=""
    for _ in $(seq 1 600); do
      port="$(sed -n 's/^fake .* listening on 127\.0\.0\.1:\([0-9][0-9]*\)$/\1/p' "$log" | head -n 1)"
      [ -n "$port" ] && break
      kill -0 "$device_pid" 2>/dev/null || { echo "the stand-in did not start" >&2; exit 1; }
      sleep 0.1
    done
    [ -n "$port" ] || { echo "the stand-in did not start" >&2; exit 1; }

    # Every endpoint on 127.0.0.1: the device is the stand-in; the device's
    # web page and the vendor's service point at a closed port.
    env XDG_CONFIG_HOME="$demo/config" XDG_DATA_HOME="$demo/data" XDG_RUNTIME_DIR="$demo/runtime" \
      VELMO_INSTANCE_KEY="velmo_demo_$role" \
      VELMO_DEVICE_HOST=127.0.0.1 VELMO_DEVICE_PORT="$port" VELMO_DEVICE_WEB_PORT=9 \
      VELMO_SERVICE_URL=http://127.0.0.1:9/ VELMO_SITE_URL=http://127.0.0.1:9/ \
      "$build/velmo" "${@:3}"
    ;;
  *)
    echo "usage: $0 run|test|demo dash|demo pdm" >&2
    exit 2
    ;;
esac

#!/usr/bin/env bash
# Installs what is missing, builds, and then either starts the program
# ("run") or runs every test ("test"). Debian bookworm; root or sudo.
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
  *)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac

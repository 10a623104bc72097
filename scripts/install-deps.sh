#!/bin/sh
# Installs the Debian packages Velkin builds and runs with, when missing,
# and any further packages named on the command line.
set -eu

PACKAGES="cmake ninja-build g++ pkg-config
qt6-base-dev qt6-base-dev-tools qt6-charts-dev libqt6opengl6-dev libgl-dev
libsqlite3-dev libsodium-dev libxlsxwriter-dev libxcb-keysyms1-dev
libgtest-dev libgmock-dev libbenchmark-dev unzip librsvg2-bin
fonts-noto-cjk qt6-qpa-plugins adwaita-icon-theme qt6-translations-l10n xdg-utils xdg-user-dirs $*"

missing=""
for p in $PACKAGES; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "Installing:$missing"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing

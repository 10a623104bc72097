#!/bin/sh
# Builds Velkin and its Debian package: build/velkin_<version>_<arch>.deb.
set -eu
cd "$(dirname "$0")/.."
# dpkg-shlibdeps (dpkg-dev) and file work out the libraries it depends on.
sh scripts/install-deps.sh dpkg-dev file
sh scripts/build.sh
cd build
rm -f velkin_*.deb
cpack -G DEB

#!/bin/sh
# Builds and starts Velkin; the first start creates its settings and book.
set -eu
cd "$(dirname "$0")/.."
sh scripts/build.sh
exec ./build/app/velkin

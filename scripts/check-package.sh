#!/bin/sh
# Checks the Debian package that package.sh made: its desktop entry and
# AppStream metadata, lintian, and that the programs start from a copy
# unpacked into a temporary root.
set -eu
cd "$(dirname "$0")/.."
sh scripts/install-deps.sh desktop-file-utils appstream lintian

deb=$(ls build/velkin_*.deb)
root=$(mktemp -d)
started=""
cleanup() {
    [ -n "$started" ] && kill "$started" 2>/dev/null
    rm -rf "$root"
}
trap cleanup EXIT
dpkg-deb -x "$deb" "$root/pkg"
echo "== $deb"
dpkg-deb --field "$deb"
dpkg-deb --contents "$deb" | awk '$6 !~ /\/$/ { print $3, $6 }'

echo "== desktop entry and metadata"
desktop-file-validate "$root"/pkg/usr/share/applications/*.desktop
appstreamcli validate --no-net "$root"/pkg/usr/share/metainfo/*.metainfo.xml

echo "== lintian"
lintian --fail-on error --info "$deb"

echo "== the unpacked programs"
bin="$root/pkg/usr/bin"
for program in velkin velkin-cli velkin-timer; do
    "$bin/$program" --version
done

# A first start on a fresh data folder builds the book, then waits at the
# login window; it must still be running once the book is there.
mkdir -m 700 "$root/home" "$root/runtime"
HOME="$root/home" VELKIN_HOME="$root/home/velkin" XDG_RUNTIME_DIR="$root/runtime" \
    QT_QPA_PLATFORM=offscreen "$bin/velkin" &
started=$!
book="$root/home/velkin/database/4m_V1.2.db"
waited=0
while [ ! -s "$book" ] && [ "$waited" -lt 60 ] && kill -0 "$started" 2>/dev/null; do
    sleep 1
    waited=$((waited + 1))
done
[ -s "$book" ] || { echo "velkin made no book in $waited s"; exit 1; }
sleep 2
kill -0 "$started" || { echo "velkin ended after building its book"; exit 1; }
echo "velkin built its book ($(stat -c %s "$book") bytes) and is running"
kill "$started"
wait "$started" || true
started=""

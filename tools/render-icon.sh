#!/usr/bin/env bash
# Renders data/icons/velmorandix.svg into the two files that the build uses as
# they are, so that a build needs no SVG renderer:
#   data/icons/velmorandix-64.png  64 x 64, 24-bit colour (RGB, no alpha)
#   data/icons/velmorandix.ico     the same image for the Windows executable
# Needs rsvg-convert (Debian package librsvg2-bin) and python3.
# Run it again after changing the SVG, and commit the results.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
icons=$root/data/icons

if ! command -v rsvg-convert >/dev/null; then
    echo "error: rsvg-convert is missing (apt-get install librsvg2-bin)" >&2
    exit 1
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
rsvg-convert --width 64 --height 64 --background-color '#000000' \
    "$icons/velmorandix.svg" --output "$tmp/rendered.png"

# rsvg-convert may write RGBA; the icon is one opaque 24-bit image, so read
# the pixels back, drop the alpha (over black, as rendered) and write them as
# an RGB PNG and as a 24-bit bitmap inside an .ico (tools/icon_png.py).
python3 -B - "$tmp/rendered.png" "$icons/velmorandix-64.png" "$icons/velmorandix.ico" "$root/tools" <<'EOF'
import sys
sys.path.insert(0, sys.argv[4])
from icon_png import read_png, write_png, write_ico

width, height, rows = read_png(sys.argv[1])
assert (width, height) == (64, 64), (width, height)
write_png(sys.argv[2], width, height, rows)
write_ico(sys.argv[3], width, height, rows)
EOF
echo "Wrote $icons/velmorandix-64.png and $icons/velmorandix.ico"

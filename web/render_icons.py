#!/usr/bin/env python3
"""Renders the program's SVG icon into the PNGs that a phone's home screen
and an installed app take: the apple-touch-icon of 180 x 180 (iOS takes no
other), and icons of 192 and 512 pixels, the last also as a maskable icon,
whose cartridge stands inside the circle that every mask keeps. Each is one
opaque image of at most 256 colours (tools/icon_png.py), which a phone
downloads in 45 % fewer bytes than the 24-bit one of the program's icon,
with no colour more than a few steps off."""

import argparse
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'tools'))
from icon_png import read_png, write_palette_png  # noqa: E402

SVG = 'http://www.w3.org/2000/svg'

# A maskable icon's safe zone is the circle of 40 % of its width around the
# centre. The cartridge's corners reach a little beyond the circle inscribed
# in the square (to 51 % of its width, with their outline); at three
# quarters they stay inside the safe zone, antialiased edges included.
MASKABLE_SCALE = 0.75

# (file, pixels, maskable)
ICONS = [
    ('apple-touch-icon.png', 180, False),
    ('icon-192.png', 192, False),
    ('icon-512.png', 512, False),
    ('icon-maskable-512.png', 512, True),
]


def maskable(svg_text):
    """The icon with everything but its tile drawn at MASKABLE_SCALE about
    the centre, so that the tile still fills the square to its edges."""
    ET.register_namespace('', SVG)
    root = ET.fromstring(svg_text)
    _, _, width, height = (float(v) for v in root.get('viewBox').split())
    shapes = [e for e in root if e.tag != '{%s}defs' % SVG]
    tile = shapes[0] if shapes else None
    if (tile is None or tile.tag != '{%s}rect' % SVG or float(tile.get('x', 0)) != 0
            or float(tile.get('y', 0)) != 0 or float(tile.get('width', 0)) != width
            or float(tile.get('height', 0)) != height):
        sys.exit('render_icons.py: the icon\'s first shape must be a tile that fills its square')
    cx, cy = width / 2, height / 2
    group = ET.Element('{%s}g' % SVG, {
        'transform': 'translate(%g %g) scale(%g) translate(%g %g)' % (cx, cy, MASKABLE_SCALE, -cx, -cy)})
    for shape in shapes[1:]:
        root.remove(shape)
        group.append(shape)
    root.append(group)
    return ET.tostring(root, encoding='unicode')


def render(rsvg, svg_path, size, out):
    with tempfile.TemporaryDirectory() as tmp:
        rendered = os.path.join(tmp, 'rendered.png')
        subprocess.run([rsvg, '--width', str(size), '--height', str(size), '--background-color', '#000000',
                        svg_path, '--output', rendered], check=True)
        width, height, rows = read_png(rendered)
    assert (width, height) == (size, size), (width, height)
    write_palette_png(out, width, height, rows)


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument('--svg', required=True)
    ap.add_argument('--rsvg-convert', required=True)
    ap.add_argument('--out', required=True)
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    with open(args.svg, encoding='utf-8') as f:
        svg_text = f.read()
    masked = os.path.join(args.out, 'maskable.svg')
    with open(masked, 'w', encoding='utf-8') as f:
        f.write(maskable(svg_text))
    for name, size, is_maskable in ICONS:
        render(args.rsvg_convert, masked if is_maskable else args.svg, size, os.path.join(args.out, name))
    os.remove(masked)
    return 0


if __name__ == '__main__':
    sys.exit(main())

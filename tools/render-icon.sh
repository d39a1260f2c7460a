#!/usr/bin/env bash
# Renders data/icons/velmorandix.svg into the two files that the build uses as
# they are, so that a build needs no SVG renderer:
#   data/icons/velmorandix-64.png  64 x 64, 24-bit colour (RGB, no alpha)
#   data/icons/velmorandix.ico     the same image for the Windows executable
# Needs rsvg-convert (Debian package librsvg2-bin) and python3.
# Run it again after changing the SVG, and commit the results.
set -euo pipefail
icons=$(cd "$(dirname "$0")/../data/icons" && pwd)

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
# an RGB PNG and as a 24-bit bitmap inside an .ico.
python3 - "$tmp/rendered.png" "$icons/velmorandix-64.png" "$icons/velmorandix.ico" <<'EOF'
import struct, sys, zlib

def read_png(path):
    data = open(path, 'rb').read()
    assert data[:8] == b'\x89PNG\r\n\x1a\n', 'not a PNG'
    pos, idat, header = 8, b'', None
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b'IHDR':
            header = struct.unpack('>IIBBBBB', body)
        elif kind == b'IDAT':
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    assert depth == 8 and colour in (2, 6) and interlace == 0, header
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else b if pb <= pc else c
                line[i] = (line[i] + pred) & 255
        rows.append(bytes(line))
        prev = line
    if channels == 4:
        rows = [bytes(v for px in range(width)
                      for v in (r[4 * px] * r[4 * px + 3] // 255,
                                r[4 * px + 1] * r[4 * px + 3] // 255,
                                r[4 * px + 2] * r[4 * px + 3] // 255))
                for r in rows]
    return width, height, rows

def chunk(kind, body):
    return (struct.pack('>I', len(body)) + kind + body
            + struct.pack('>I', zlib.crc32(kind + body)))

def write_png(path, width, height, rows):
    raw = b''.join(b'\x00' + r for r in rows)
    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n')
        f.write(chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b'IDAT', zlib.compress(raw, 9)))
        f.write(chunk(b'IEND', b''))

def write_ico(path, width, height, rows):
    # A bitmap icon: BGR rows bottom up, then an all-clear (opaque) AND mask.
    pixels = b''.join(bytes(v for px in range(width)
                            for v in (r[3 * px + 2], r[3 * px + 1], r[3 * px]))
                      for r in reversed(rows))
    mask = bytes(((width + 31) // 32) * 4 * height)
    info = struct.pack('<IiiHHIIiiII', 40, width, 2 * height, 1, 24, 0,
                       len(pixels) + len(mask), 0, 0, 0, 0)
    image = info + pixels + mask
    with open(path, 'wb') as f:
        f.write(struct.pack('<HHH', 0, 1, 1))
        f.write(struct.pack('<BBBBHHII', width % 256, height % 256, 0, 0, 1, 24,
                            len(image), 6 + 16))
        f.write(image)

width, height, rows = read_png(sys.argv[1])
assert (width, height) == (64, 64), (width, height)
write_png(sys.argv[2], width, height, rows)
write_ico(sys.argv[3], width, height, rows)
EOF
echo "Wrote $icons/velmorandix-64.png and $icons/velmorandix.ico"

#!/usr/bin/env python3
# Checks that a PNG is one of the program's icons, SIZE x SIZE (64 unless
# given), opaque and a whole file (every chunk's CRC right, the pixels inflate
# to SIZE full rows): in 24-bit colour (RGB at 8 bits a channel, no alpha, no
# palette), or with `palette` as the web page's icons are, 8-bit indices into
# a palette of at most 256 colours that every pixel's index is within, and no
# transparency.
# Usage: check-icon.py FILE [SIZE [palette]]. Names the fault and exits 1.
import struct
import sys
import zlib


def check(condition, fault):
    if not condition:
        sys.exit(f'FAIL: {sys.argv[1]}: {fault}')


size = int(sys.argv[2]) if len(sys.argv) > 2 else 64
indexed = len(sys.argv) > 3 and sys.argv[3] == 'palette'
data = open(sys.argv[1], 'rb').read()
check(data[:8] == b'\x89PNG\r\n\x1a\n', 'no PNG signature')
pos, chunks = 8, []
while pos < len(data):
    check(pos + 12 <= len(data), 'a chunk is cut off')
    length, kind = struct.unpack('>I4s', data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + length]
    check(pos + 12 + length <= len(data), f'the {kind} chunk is cut off')
    crc, = struct.unpack('>I', data[pos + 8 + length:pos + 12 + length])
    check(crc == zlib.crc32(kind + body), f'bad CRC in {kind}')
    chunks.append((kind, body))
    pos += 12 + length
check(chunks and chunks[0][0] == b'IHDR' and chunks[-1][0] == b'IEND', 'chunk order')
width, height, depth, colour, _, _, interlace = struct.unpack('>IIBBBBB', chunks[0][1])
check((width, height) == (size, size), f'size {width} x {height}')
check((depth, colour) == (8, 3 if indexed else 2), f'bit depth {depth}, colour type {colour}')
check(not any(kind == b'tRNS' for kind, _ in chunks), 'transparency')
palettes = [body for kind, body in chunks if kind == b'PLTE']
raw = zlib.decompress(b''.join(body for kind, body in chunks if kind == b'IDAT'))
if not indexed:
    check(not palettes, 'a palette')
    check(len(raw) == size * (1 + size * 3), f'{len(raw)} bytes of pixels')
    sys.exit(0)
check(len(palettes) == 1 and 0 < len(palettes[0]) <= 3 * 256 and len(palettes[0]) % 3 == 0, 'no palette of 1 to 256 colours')
check(len(raw) == size * (1 + size), f'{len(raw)} bytes of pixels')
# Filter type 0 on every row (as written) leaves the indices as they are.
rows = [raw[y * (1 + size):(y + 1) * (1 + size)] for y in range(size)]
check(all(r[0] == 0 for r in rows), 'a filtered row')
check(max(max(r[1:]) for r in rows) < len(palettes[0]) // 3, 'an index past the palette')

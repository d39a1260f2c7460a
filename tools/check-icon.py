#!/usr/bin/env python3
# Checks that a PNG is one of the program's icons, SIZE x SIZE (64 unless
# given): 24-bit colour (RGB at 8 bits a channel, no alpha, no palette) and a
# whole file (every chunk's CRC right, the pixels inflate to SIZE full rows).
# Usage: check-icon.py FILE [SIZE]. Names the fault and exits 1.
import struct
import sys
import zlib


def check(condition, fault):
    if not condition:
        sys.exit(f'FAIL: {sys.argv[1]}: {fault}')


size = int(sys.argv[2]) if len(sys.argv) > 2 else 64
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
check((depth, colour) == (8, 2), f'bit depth {depth}, colour type {colour}')
check(not any(kind in (b'tRNS', b'PLTE') for kind, _ in chunks), 'transparency or palette')
raw = zlib.decompress(b''.join(body for kind, body in chunks if kind == b'IDAT'))
check(len(raw) == size * (1 + size * 3), f'{len(raw)} bytes of pixels')

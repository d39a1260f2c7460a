"""PNG and .ico files of the program's icon, in plain Python: read_png takes
the 8-bit RGB or RGBA image that rsvg-convert writes and gives its rows as
opaque RGB (any alpha composed over black), write_png writes such rows as a
24-bit PNG, write_ico as the bitmap of a Windows icon."""
import struct
import zlib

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


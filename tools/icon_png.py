"""PNG and .ico files of the program's icon, in plain Python: read_png takes
the 8-bit RGB or RGBA image that rsvg-convert writes and gives its rows as
opaque RGB (any alpha composed over black), write_png writes such rows as a
24-bit PNG, write_palette_png as a PNG of at most 256 colours (for the web
page, where it is 45 % smaller), write_ico as the bitmap of a Windows icon."""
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

def palette(width, rows, colours=256):
    """At most `colours` colours for the image, and each of its colours'
    index among them: its own colours where they are few enough, else a
    median cut of its colour histogram (the box with the largest error split
    at its weighted median, along its widest channel), each box's mean then
    moved twice to the mean of the colours nearest it. All of it is integer
    sums and sorting, so the same image gives the same bytes everywhere."""
    counts = {}
    for r in rows:
        for i in range(0, 3 * width, 3):
            c = r[i:i + 3]
            counts[c] = counts.get(c, 0) + 1
    if len(counts) <= colours:
        chosen = sorted(counts)
        return chosen, {c: i for i, c in enumerate(chosen)}

    def spread(box):
        # Per channel, the count-weighted sum of squares about the mean,
        # times the box's count (integers: no rounding to differ).
        n = sum(w for _, w in box)
        return [n * sum(w * c[k] * c[k] for c, w in box) - sum(w * c[k] for c, w in box) ** 2
                for k in range(3)]

    def mean(group):
        n = sum(w for _, w in group)
        return bytes((2 * sum(w * c[k] for c, w in group) + n) // (2 * n) for k in range(3))

    boxes = [sorted(counts.items())]
    while len(boxes) < colours:
        errors = [sum(spread(b)) // sum(w for _, w in b) if len(b) > 1 else -1 for b in boxes]
        widest = max(range(len(boxes)), key=lambda i: errors[i])
        if errors[widest] <= 0:
            break
        box = boxes.pop(widest)
        s = spread(box)
        k = max(range(3), key=lambda k: s[k])
        box.sort(key=lambda cw: (cw[0][k], cw[0]))
        half, seen, cut = sum(w for _, w in box), 0, 1
        while cut < len(box) - 1 and 2 * (seen + box[cut - 1][1]) < half:
            seen += box[cut - 1][1]
            cut += 1
        boxes[widest:widest] = [box[:cut], box[cut:]]
    chosen = [mean(b) for b in boxes]

    def nearest(c):
        return min(range(len(chosen)), key=lambda i: (
            (c[0] - chosen[i][0]) ** 2 + (c[1] - chosen[i][1]) ** 2 + (c[2] - chosen[i][2]) ** 2, i))

    for _ in range(2):
        groups = [[] for _ in chosen]
        for c, w in counts.items():
            groups[nearest(c)].append((c, w))
        chosen = sorted({mean(g) for g in groups if g})
    return chosen, {c: nearest(c) for c in counts}

def write_palette_png(path, width, height, rows):
    colours, index = palette(width, rows)
    raw = b''.join(b'\x00' + bytes(index[r[i:i + 3]] for i in range(0, 3 * width, 3)) for r in rows)
    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n')
        f.write(chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 3, 0, 0, 0)))
        f.write(chunk(b'PLTE', b''.join(colours)))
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


"""Reads the pixels of a PNG as the browser's screenshots write them (8-bit, not interlaced)."""

import struct
import zlib


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def decode(data):
    """Returns (width, height, channels, rows) with rows a list of bytearrays."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or interlace or colour not in (2, 6):
                raise ValueError("only 8-bit RGB or RGBA PNGs without interlacing are read")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous, pos = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[pos], bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + ((left + up) >> 1)) & 0xFF
            elif kind == 4:
                line[i] = (line[i] + _paeth(left, up, corner)) & 0xFF
        rows.append(line)
        previous = line
    return width, height, channels, rows


def colour_count(data):
    width, height, channels, rows = decode(data)
    colours = set()
    for row in rows:
        for x in range(0, width * channels, channels):
            colours.add(bytes(row[x:x + 3]))
    return width, height, len(colours)


def light_pixels(data, left, top, right, bottom, floor=225):
    """Pixels of the rectangle whose red, green and blue are all at least floor."""
    width, height, channels, rows = decode(data)
    count = 0
    for row in rows[top:min(bottom, height)]:
        for x in range(left, min(right, width)):
            if min(row[x * channels:x * channels + 3]) >= floor:
                count += 1
    return count


def dark_pixels(data, left, top, right, bottom, ceiling=100):
    """Pixels of the rectangle whose red, green and blue are all at most ceiling."""
    width, height, channels, rows = decode(data)
    count = 0
    for row in rows[top:min(bottom, height)]:
        for x in range(left, min(right, width)):
            if max(row[x * channels:x * channels + 3]) <= ceiling:
                count += 1
    return count

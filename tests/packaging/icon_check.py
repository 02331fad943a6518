#!/usr/bin/env python3
"""The icons the build drew (tools/icon): each the size its folder says, transparent in the
rounded-off corners, opaque inside the tile, and a picture rather than a flat fill.

    icon_check.py HICOLOR_DIR SIZE...
"""
import struct
import sys
import zlib


def load_rgba(path):
    """Width, height and rows of RGBA bytes of an 8-bit RGBA PNG."""
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", f"{path}: not a PNG"
    pos, idat, header = 8, b"", None
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos : pos + 4])
        kind = data[pos + 4 : pos + 8]
        if kind == b"IHDR":
            header = struct.unpack(">IIBB", data[pos + 8 : pos + 18])
        elif kind == b"IDAT":
            idat += data[pos + 8 : pos + 8 + length]
        pos += 12 + length
    width, height, depth, colour = header
    assert (depth, colour) == (8, 6), f"{path}: not 8-bit RGBA (depth {depth}, colour type {colour})"
    raw, stride, rows, prev, at = zlib.decompress(idat), width * 4, [], bytearray(width * 4), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1 : at + 1 + stride])
        at += 1 + stride
        for x in range(stride):
            a = line[x - 4] if x >= 4 else 0
            b, c = prev[x], (prev[x - 4] if x >= 4 else 0)
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return width, height, rows


def check(path, size):
    width, height, rows = load_rgba(path)
    if (width, height) != (size, size):
        return f"{path}: {width}x{height}, not {size}x{size}"
    alpha = lambda x, y: rows[y][x * 4 + 3]
    corners = [alpha(0, 0), alpha(size - 1, 0), alpha(0, size - 1), alpha(size - 1, size - 1)]
    # The corner pixel of a small icon may just catch the tile's soft edge.
    if max(corners) > 16:
        return f"{path}: corners not transparent (alpha {corners})"
    inside = [alpha(x, y) for y in range(size // 4, size - size // 4) for x in range(size // 4, size - size // 4)]
    if min(inside) < 255:
        return f"{path}: the middle of the tile is not opaque (alpha down to {min(inside)})"
    colours = {bytes(rows[y][x * 4 : x * 4 + 3]) for y in range(size) for x in range(size) if alpha(x, y) == 255}
    if len(colours) < 8:
        return f"{path}: only {len(colours)} opaque colours: a flat fill, not the drawing"
    return None


def main():
    if len(sys.argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    faults = [check(f"{sys.argv[1]}/{n}x{n}/apps/inkblade.png", int(n)) for n in sys.argv[2:]]
    faults = [f for f in faults if f]
    for fault in faults:
        print("FAIL:", fault, file=sys.stderr)
    if not faults:
        print(f"{len(sys.argv) - 2} icons drawn")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())

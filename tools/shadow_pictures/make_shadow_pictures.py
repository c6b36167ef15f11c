#!/usr/bin/env python3
"""Draws the two stock shadow pictures the window shadows stretch around a
window: 100 x 100 black frames with alpha, fading outwards over a band of 5
(size 5) and 10 (size 10) pixels, fully transparent inside the band, so the
window they surround is never darkened. The 20-pixel corners hold the whole
band, which keeps the corners round when the picture is stretched.

Usage: make_shadow_pictures.py OUT_FOLDER
Writes shadow_5.png and shadow_10.png. Standard library only.
"""
import math
import struct
import sys
import zlib

SIDE = 100


def alpha_at(x, y, band, strongest):
    # Distance from the pixel's centre to the window's rectangle, which
    # starts `band` pixels inside the picture's edge.
    cx, cy = x + 0.5, y + 0.5
    dx = max(band - cx, 0.0, cx - (SIDE - band))
    dy = max(band - cy, 0.0, cy - (SIDE - band))
    t = math.hypot(dx, dy)
    if t == 0.0 or t >= band:
        return 0
    fade = 1.0 - t / band
    return int(round(strongest * fade * fade))


def png(width, height, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + row for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def picture(band, strongest):
    rows = []
    for y in range(SIDE):
        row = bytearray()
        for x in range(SIDE):
            row += bytes((0, 0, 0, alpha_at(x, y, band, strongest)))
        rows.append(bytes(row))
    return png(SIDE, SIDE, rows)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "."
    for band, strongest in ((5, 100), (10, 110)):
        with open(f"{out}/shadow_{band}.png", "wb") as f:
            f.write(picture(band, strongest))


if __name__ == "__main__":
    main()

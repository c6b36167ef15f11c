"""PNG pictures for the demo catalogue: posters and episode stills.

Each picture is drawn from a few numbers (two gradient colours, a disc and a
band) so that every title gets its own recognisable poster without any
picture library: the PNG file is written by hand with zlib and struct.
"""

import colorsys
import struct
import zlib

POSTER_SIZE = (150, 206)
COVER_SIZE = (163, 229)
STILL_SIZE = (176, 96)


def _chunk(kind, data):
    body = kind + data
    return (struct.pack('>I', len(data)) + body +
            struct.pack('>I', zlib.crc32(body) & 0xFFFFFFFF))


def encode_png(width, height, rows):
    """A truecolour PNG file from `height` rows of `width` RGB triples."""
    raw = b''.join(b'\x00' + row for row in rows)
    header = struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0)
    return (b'\x89PNG\r\n\x1a\n' + _chunk(b'IHDR', header) +
            _chunk(b'IDAT', zlib.compress(raw, 6)) + _chunk(b'IEND', b''))


def _rgb(hue, saturation, value):
    r, g, b = colorsys.hsv_to_rgb(hue % 1.0, saturation, value)
    return int(r * 255), int(g * 255), int(b * 255)


def _mix(a, b, t):
    return bytes(int(a[i] + (b[i] - a[i]) * t) for i in range(3))


def draw(seed, width, height):
    """A picture of the given size whose colours and shapes follow `seed`.

    A vertical gradient between two colours of one hue family, a lighter
    disc whose place depends on the seed, and a dark band across the lower
    part where a real poster would carry its title.
    """
    hue = (seed * 0.618033988749895) % 1.0
    top = _rgb(hue, 0.55, 0.95)
    bottom = _rgb(hue + 0.08, 0.85, 0.35)
    disc = _rgb(hue + 0.5, 0.35, 1.0)
    band = _rgb(hue, 0.6, 0.18)
    radius = width // 4 + seed % (width // 6)
    centre_x = width // 4 + (seed * 37) % (width // 2)
    centre_y = height // 3 + (seed * 13) % (height // 5)
    band_top = height * 3 // 4
    band_bottom = band_top + height // 8
    rows = []
    for y in range(height):
        if band_top <= y < band_bottom:
            rows.append(bytes(band) * width)
            continue
        pixel = _mix(top, bottom, y / max(1, height - 1))
        row = bytearray(pixel * width)
        dy = y - centre_y
        if abs(dy) < radius:
            half = int((radius * radius - dy * dy) ** 0.5)
            left = max(0, centre_x - half)
            right = min(width, centre_x + half)
            if right > left:
                row[left * 3:right * 3] = bytes(disc) * (right - left)
        rows.append(bytes(row))
    return encode_png(width, height, rows)

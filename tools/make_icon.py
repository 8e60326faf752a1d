#!/usr/bin/env python3
"""Writes a program icon (16x16 and 32x32, 32-bit with alpha) in the look's palette: a graphite
rounded square with a hairline edge and a stylised F in the given accent colour.

usage: make_icon.py OUTPUT.ico ACCENT   (ACCENT as RRGGBB)
"""
import struct
import sys

RAISED = (0x26, 0x2A, 0x31)
HAIRLINE = (0x34, 0x3A, 0x43)


def inside_rounded(x, y, size, radius):
    """Whether pixel (x, y) lies in a size x size square with corners of the given radius."""
    cx = min(max(x + 0.5, radius), size - radius)
    cy = min(max(y + 0.5, radius), size - radius)
    return (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= radius ** 2


def on_edge(x, y, size, radius):
    """Whether pixel (x, y) of the square is on its one-pixel outline."""
    if x in (0, size - 1) or y in (0, size - 1):
        return True
    return not inside_rounded(x - 1, y - 1, size - 2, radius - 1)


def in_letter(x, y, size):
    """The F: a stem and two bars, in eighths of the icon."""
    u = size / 8.0
    stem = 2.5 * u <= x < 3.75 * u and 1.75 * u <= y < 6.25 * u
    top = 2.5 * u <= x < 5.75 * u and 1.75 * u <= y < 3.0 * u
    middle = 2.5 * u <= x < 5.0 * u and 3.6 * u <= y < 4.75 * u
    return stem or top or middle


def pixels(size, accent):
    radius = size / 5.0
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            if not inside_rounded(x, y, size, radius):
                row.append((0, 0, 0, 0))
            elif on_edge(x, y, size, radius):
                row.append(HAIRLINE + (255,))
            elif in_letter(x, y, size):
                row.append(accent + (255,))
            else:
                row.append(RAISED + (255,))
        rows.append(row)
    return rows


def image_data(size, accent):
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, size * size * 4, 0, 0, 0, 0)
    colour = b"".join(bytes((b, g, r, a)) for row in reversed(pixels(size, accent)) for (r, g, b, a) in row)
    mask_row = ((size + 31) // 32) * 4
    return header + colour + bytes(mask_row * size)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    accent_text = sys.argv[2]
    accent = tuple(int(accent_text[i:i + 2], 16) for i in (0, 2, 4))
    images = [image_data(size, accent) for size in (16, 32)]
    offset = 6 + 16 * len(images)
    out = struct.pack("<HHH", 0, 1, len(images))
    for size, data in zip((16, 32), images):
        out += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(sys.argv[1], "wb") as f:
        f.write(out + b"".join(images))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Draws the game's icon (a trail bike mid-jump over a hill, on a sunset tile) into
assets/icons/switchback-N.png for the usual sizes. Standard library only; run it again after
changing the drawing and commit the PNGs."""
import math
import os
import struct
import zlib

SIZES = (16, 24, 32, 48, 64, 128, 256)
SUPER = 4  # samples per pixel side


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(len(a)))


def hexc(text, alpha=1.0):
    return (int(text[1:3], 16) / 255, int(text[3:5], 16) / 255, int(text[5:7], 16) / 255, alpha)


SKY_TOP, SKY_LOW = hexc("#3A2A6E"), hexc("#F28A5B")
HILL, LIP = hexc("#2B3145"), hexc("#FFC83D")
FRAME, RIDER, TYRE, RIM = hexc("#E5484D"), hexc("#F4F4F4"), hexc("#15171E"), hexc("#C9CED8")


def rounded_square(x, y, r):
    dx, dy = max(abs(x - 0.5) - (0.5 - r), 0.0), max(abs(y - 0.5) - (0.5 - r), 0.0)
    return dx * dx + dy * dy <= r * r


def seg_dist(px, py, ax, ay, bx, by):
    vx, vy, wx, wy = bx - ax, by - ay, px - ax, py - ay
    t = max(0.0, min(1.0, (wx * vx + wy * vy) / (vx * vx + vy * vy)))
    return math.hypot(px - ax - t * vx, py - ay - t * vy)


def sample(x, y):
    """Colour at (x, y) in the unit square, y down; None outside the tile."""
    if not rounded_square(x, y, 0.2):
        return None
    colour = mix(SKY_TOP, SKY_LOW, y)
    hill = 0.80 - 0.16 * math.exp(-((x - 0.30) / 0.22) ** 2)
    if y > hill:
        colour = LIP if y < hill + 0.035 else HILL
    # The bike, nose up, leaving the crest.
    rear, front, wheel = (0.38, 0.56), (0.70, 0.42), 0.105
    for cx, cy in (rear, front):
        d = math.hypot(x - cx, y - cy)
        if d < wheel:
            colour = TYRE if d > wheel * 0.62 else (RIM if d > wheel * 0.45 or d < wheel * 0.15 else colour)
    for seg in (((0.38, 0.56), (0.52, 0.44)), ((0.52, 0.44), (0.70, 0.42)), ((0.44, 0.42), (0.64, 0.36))):
        if seg_dist(x, y, *seg[0], *seg[1]) < 0.035:
            colour = FRAME
    for seg in (((0.50, 0.40), (0.55, 0.26)), ((0.55, 0.26), (0.64, 0.32))):
        if seg_dist(x, y, *seg[0], *seg[1]) < 0.03:
            colour = RIDER
    if math.hypot(x - 0.56, y - 0.20) < 0.055:
        colour = FRAME
    return colour


def render(size):
    rows = []
    n = size * SUPER
    for py in range(size):
        row = bytearray([0])
        for px in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SUPER):
                for sx in range(SUPER):
                    c = sample((px * SUPER + sx + 0.5) / n, (py * SUPER + sy + 0.5) / n)
                    if c is not None:
                        for i in range(3):
                            acc[i] += c[i] * c[3]
                        acc[3] += c[3]
            count = SUPER * SUPER
            alpha = acc[3] / count
            rgb = [acc[i] / acc[3] if acc[3] else 0.0 for i in range(3)]
            row += bytes(round(v * 255) for v in (*rgb, alpha))
        rows.append(bytes(row))
    return b"".join(rows)


def png(size, raw):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "icons")
    os.makedirs(out, exist_ok=True)
    for size in SIZES:
        with open(os.path.join(out, f"switchback-{size}.png"), "wb") as f:
            f.write(png(size, render(size)))


if __name__ == "__main__":
    main()

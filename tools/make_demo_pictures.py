#!/usr/bin/env python3
"""Draws the demo's pictures: a turning sail wheel (8 frames of 64 x 64 in one
256 x 128 sheet picture), a bouncing ball streamed from a sheet (8 frames,
trimmed rectangles with their places in a 64 x 64 frame), the engine
cursor's three states (32 x 32 arrows: normal, active, pressed), and the
particle pictures of the demo's effects (a bright spark, a soft smoke puff)."""
import math, os, struct, sys, zlib

def png(path, w, h, pixel):
    rows = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(w)) for y in range(h))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))

def wheel(x, y):
    col, row = x // 64, y // 64
    frame = row * 4 + col
    dx, dy = x % 64 - 32, y % 64 - 32
    r = math.hypot(dx, dy)
    if r > 30:
        return (0, 0, 0, 0)
    angle = (math.atan2(dy, dx) - frame * math.pi / 16) % (math.pi / 2)
    return (230, 190, 60, 255) if angle < math.pi / 4 or r < 5 else (120, 70, 30, 255)

def ball_sheet(out):
    # Each frame's ball (16 x 16) sits in a strip of the sheet; its height in
    # the 64 x 64 frame follows a bounce.
    png(out + ".png", 128, 16, lambda x, y: (200, 40, 40, 255) if math.hypot(x % 16 - 7.5, y - 7.5) < 8 else (0, 0, 0, 0))
    frames = []
    for i in range(8):
        top = int(48 * (1 - abs(math.sin(i * math.pi / 8))))
        frames.append('  <frame x="%d" y="0" width="16" height="16" innerX="24" innerY="%d"/>' % (i * 16, top))
    with open(out + ".xml", "w") as f:
        f.write('<Frames count="8" frameWidth="64" frameHeight="64">\n' + "\n".join(frames) + "\n</Frames>\n")

def cursor(fill):
    # An arrow with its tip at the top-left corner, outlined in black.
    def pixel(x, y):
        if x > y or y > 24 or x + y > 36:
            return (0, 0, 0, 0)
        edge = x == 0 or x == y or y == 24 or x + y >= 35
        return (0, 0, 0, 255) if edge else fill
    return pixel

def soft_dot(size, rgb, core):
    # White-hot in the middle, alpha falling off to nothing at the rim, so
    # particles blend without visible square edges.
    half = size / 2.0
    def pixel(x, y):
        r = math.hypot(x + 0.5 - half, y + 0.5 - half) / half
        if r >= 1.0:
            return (0, 0, 0, 0)
        a = (1.0 - r) ** core
        return rgb + (int(round(255 * a)),)
    return pixel

if __name__ == "__main__":
    pics = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "data", "pics")
    png(os.path.join(pics, "wheel.png"), 256, 128, wheel)
    ball_sheet(os.path.join(pics, "ball"))
    textures = os.path.join(pics, "..", "textures")
    os.makedirs(textures, exist_ok=True)
    for name, fill in (("cur_normal", (250, 250, 250, 255)), ("cur_active", (250, 220, 90, 255)),
                       ("cur_press", (230, 130, 40, 255))):
        png(os.path.join(textures, name + ".png"), 32, 32, cursor(fill))
    particles = os.path.join(textures, "particles")
    os.makedirs(particles, exist_ok=True)
    png(os.path.join(particles, "spark.png"), 16, 16, soft_dot(16, (255, 255, 255), 1.5))
    png(os.path.join(particles, "smoke.png"), 32, 32, soft_dot(32, (255, 255, 255), 0.8))

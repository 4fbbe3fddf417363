#!/usr/bin/env python3
"""Draws the demo's pictures that are not composed from clip art, one
function a screen (its comment says what it draws), into data/pics or the
folder given on the command line."""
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

BALL = 96

def ball_disc(rgb, light):
    # A shaded disc: lighter towards the upper left, soft-edged at the rim.
    half = BALL / 2.0
    def pixel(x, y):
        dx, dy = x + 0.5 - half, y + 0.5 - half
        r = math.hypot(dx, dy) / half
        if r >= 1.0:
            return (0, 0, 0, 0)
        k = max(0.0, 1.0 - math.hypot(dx + half * 0.35, dy + half * 0.35) / (half * 1.6))
        shade = 0.75 + light * k
        a = 255 if r < 0.96 else int(255 * (1.0 - r) / 0.04)
        return tuple(min(255, int(c * shade)) for c in rgb) + (a,)
    return pixel

# "GO" in 5 x 7 cells, top row first.
GLYPHS = {"G": [" ### ", "#   #", "#    ", "# ###", "#   #", "#   #", " ### "],
          "O": [" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "]}

def label(word, cell, rgba):
    def pixel(x, y):
        col, row = x // cell, y // cell
        letter, within = col // 6, col % 6
        if letter >= len(word) or within == 5 or row >= 7:
            return (0, 0, 0, 0)
        return rgba if GLYPHS[word[letter]][row][within] == "#" else (0, 0, 0, 0)
    return pixel

def ball_shading(pressed):
    # Unpressed: a bright glint upper left and a dark rim lower right;
    # pressed: the ball in its hole, shaded from the upper left.
    half = BALL / 2.0
    def pixel(x, y):
        dx, dy = x + 0.5 - half, y + 0.5 - half
        r = math.hypot(dx, dy) / half
        if r >= 0.98:
            return (0, 0, 0, 0)
        towards = (-dx - dy) / (half * 1.42)  # 1 at the upper left, -1 at the lower right
        if pressed:
            return (0, 0, 0, int(150 * max(0.0, towards) * r))
        glint = math.hypot(dx + half * 0.4, dy + half * 0.4) / (half * 0.3)
        if glint < 1.0:
            return (255, 255, 255, int(200 * (1.0 - glint)))
        return (0, 0, 0, int(120 * max(0.0, -towards) * r ** 2))
    return pixel

def plank(w, h):
    def pixel(x, y):
        end = min(x, w - 1 - x)
        if end < h / 2 and math.hypot(h / 2 - end, y + 0.5 - h / 2) > h / 2:
            return (0, 0, 0, 0)
        grain = 0.85 + 0.15 * math.sin(x * 0.21 + 3 * math.sin(y * 0.4))
        edge = 0.7 if y < 3 or y > h - 4 else 1.0
        return (int(150 * grain * edge), int(100 * grain * edge), int(50 * grain * edge), 255)
    return pixel

def seed_button(pics):
    png(os.path.join(pics, "seed_core.png"), BALL, BALL, ball_disc((70, 160, 60), 0.6))
    png(os.path.join(pics, "seed_fill.png"), BALL, BALL, ball_disc((235, 170, 40), 0.5))
    png(os.path.join(pics, "seed_text.png"), 44, 28, label("GO", 4, (255, 250, 230, 255)))
    png(os.path.join(pics, "seed_text_shadow.png"), 44, 28, label("GO", 4, (40, 30, 10, 170)))
    png(os.path.join(pics, "seed_shadow.png"), BALL, BALL, ball_shading(False))
    png(os.path.join(pics, "seed_shadow_pressed.png"), BALL, BALL, ball_shading(True))
    png(os.path.join(pics, "seed_board.png"), 200, 36, plank(200, 36))

# The cut-scene's window, 500 x 340 at (150, 28) from the screen's top left,
# where the device's viewports count from, and the board it is set in: a
# wooden frame as wide on every side of it, so that the picture lies in the
# middle of its board.
MULT_WINDOW = (150, 28, 650, 368)
MULT_BOARD_EDGE = 28
MULT_BOARD = (MULT_WINDOW[0] - MULT_BOARD_EDGE, MULT_WINDOW[1] - MULT_BOARD_EDGE,
              MULT_WINDOW[2] + MULT_BOARD_EDGE, MULT_WINDOW[3] + MULT_BOARD_EDGE)
# The caption plate hangs under the board on two cords.
MULT_PLATE = (150, 414, 650, 466)
MULT_CORDS = (200, 600)

def mult_frame(x, y):
    # The picture drawn over the window: the board round it and the caption
    # plate under it that the captions are written on; clear elsewhere, where
    # the wall of the layer shows.
    left, top, right, bottom = MULT_WINDOW
    if left <= x < right and top <= y < bottom:
        return (0, 0, 0, 0)
    bl, bt, br, bb = MULT_BOARD
    if bl <= x < br and bt <= y < bb:
        inner = min(abs(x - left + 0.5), abs(x - right + 0.5), abs(y - top + 0.5), abs(y - bottom + 0.5))
        outer = min(x - bl, br - 1 - x, y - bt, bb - 1 - y)
        if inner < 3:
            return (220, 180, 110, 255)
        if outer < 3:
            return (80, 50, 25, 255)
        grain = 12 * math.sin(y * 0.9 + x * 0.05)
        return (int(130 + grain), int(80 + grain / 2), 40, 255)
    pl, pt, pr, pb = MULT_PLATE
    if pl <= x < pr and pt <= y < pb:
        rim = min(x - pl, pr - 1 - x, y - pt, pb - 1 - y)
        if rim < 4:
            return (110, 70, 35, 255)
        return (246, 236, 210, 255)
    if bb <= y < pt and any(abs(x + 0.5 - c) < 1.5 for c in MULT_CORDS):
        return (210, 180, 120, 255)
    return (0, 0, 0, 0)

def mult_wall(x, y):
    # The barn's planked wall behind the board: planks 64 wide, each of its
    # own shade, with dark seams, a few nails, and the board's shadow.
    plank = x // 64
    within = x % 64
    bl, bt, br, bb = MULT_BOARD
    shadow = 0.7 if bl + 6 <= x < br + 6 and bt <= y < bb + 6 else 1.0
    if within < 2:
        return tuple(int(c * shadow) for c in (70, 45, 25)) + (255,)
    shade = (0, 10, -8, 6, -4, 12, -10, 4, 8, -6, 2, -2, 10, -12, 6, 0)[plank % 16]
    grain = 8 * math.sin(y * 0.05 + plank * 1.7 + 2 * math.sin(within * 0.3))
    nail = (y % 256) in range(40, 44) and within in range(30, 34)
    if nail:
        return (60, 55, 50, 255)
    base = (150 + shade + grain) * shadow
    return (int(base), int(base * 0.66), int(base * 0.38), 255)

def mult_sky(x, y):
    # 500 x 340: sky fading to pale at the horizon, two rolling hills below.
    hill = 250 + 30 * math.sin(x / 70.0) + 15 * math.sin(x / 23.0 + 1)
    if y > hill:
        shade = int(20 * math.sin(x / 40.0 + y / 30.0))
        return (70 + shade, 130 + shade, 60, 255)
    t = y / 250.0
    return (int(90 + 120 * t), int(150 + 80 * t), int(230 - 20 * t), 255)

def mult_sun(x, y):
    r = math.hypot(x - 31.5, y - 31.5)
    if r < 20:
        return (255, 220, 80, 255)
    if r < 31:
        return (255, 200, 60, int(200 * (31 - r) / 11))
    return (0, 0, 0, 0)

def mult_bird(x, y):
    # Four frames of 48 x 32: a dark bird whose wings beat up and down.
    frame, fx, fy = x // 48, x % 48 - 24, y - 16
    if (fx / 9.0) ** 2 + (fy / 5.0) ** 2 < 1:
        return (50, 40, 60, 255)
    lift = (10, 4, -4, 4)[frame]
    wing = abs(fx)
    if 4 <= wing < 22 and abs(fy + lift * (wing - 4) / 18.0) < 2.5:
        return (70, 60, 80, 255)
    return (0, 0, 0, 0)

def receivers_symbols(x, y):
    # The symbol atlas: 52 x 52 cells, 19 to a row, top row first; cells 0
    # to 39 hold a five-pointed star turned a little further in each.
    col, row = x // 52, y // 52
    cell = row * 19 + col
    if col >= 19 or cell >= 40:
        return (0, 0, 0, 0)
    dx, dy = x % 52 - 25.5, y % 52 - 25.5
    r = math.hypot(dx, dy)
    a = math.atan2(dy, dx) + cell * (2 * math.pi / 5) / 40
    reach = 12 + 10 * abs(math.cos(a * 5 / 2))
    if r < reach:
        glow = int(40 * (1 - r / 22))
        return (255, 230 + min(glow, 25), 120 + glow, 255)
    return (0, 0, 0, 0)

def cut_scene(pics):
    png(os.path.join(pics, "mult_frame.png"), 1024, 768, mult_frame)
    png(os.path.join(pics, "mult_wall.png"), 1024, 768, mult_wall)
    png(os.path.join(pics, "mult_sky.png"), 500, 340, mult_sky)
    png(os.path.join(pics, "mult_sun.png"), 64, 64, mult_sun)
    png(os.path.join(pics, "mult_bird.png"), 192, 32, mult_bird)
    png(os.path.join(pics, "symbols.png"), 1024, 512, receivers_symbols)

def clip_barn(x, y):
    # 128 x 112, top row first: a red barn under a dark roof, a white door
    # cross and a chimney at the upper right.
    if 88 <= x < 100 and 14 <= y < 34:
        return (90, 80, 80, 255)
    roof = 10 + abs(x - 63.5) * 0.55
    if 8 <= x < 120 and roof <= y < 52:
        return (70, 50, 45, 255)
    if 12 <= x < 116 and 52 <= y < 112:
        if 44 <= x < 84 and 70 <= y < 112:
            on_cross = abs((x - 44) - (y - 70) * 40 / 42.0) < 2.5 or abs((x - 44) - (112 - y) * 40 / 42.0) < 2.5
            edge = x < 47 or x >= 81 or y < 73
            return (245, 240, 230, 255) if on_cross or edge else (150, 40, 35, 255)
        plank = 0.9 + 0.1 * ((x // 8) % 2)
        return (int(190 * plank), int(50 * plank), int(40 * plank), 255)
    return (0, 0, 0, 0)

def clip_chick(x, y):
    # Four frames of 64 x 64 in a 256 x 64 sheet: a yellow chick whose wing
    # goes from down to up; played forth and back it flaps.
    frame, fx, fy = x // 64, x % 64 - 32, y % 64 - 36
    if (fx / 16.0) ** 2 + (fy / 13.0) ** 2 < 1:
        lift = (-6, 0, 6, 12)[frame]
        wx, wy = fx + 2, fy + 2 + lift * (fx + 2) / 14.0
        if -12 < wx < 4 and abs(wy) < 4:
            return (230, 170, 30, 255)
        return (250, 215, 60, 255)
    hx, hy = fx - 14, fy + 16
    if hx * hx + hy * hy < 81:
        return (20, 20, 20, 255) if (hx - 3) ** 2 + (hy + 1) ** 2 < 3 else (250, 215, 60, 255)
    if 22 <= fx < 29 and abs(fy + 15) < 2.5 - (fx - 22) / 3.0:
        return (240, 120, 30, 255)
    if fy >= 12 and fy < 22 and (abs(fx + 5) < 1.5 or abs(fx - 5) < 1.5):
        return (240, 120, 30, 255)
    return (0, 0, 0, 0)

def clip_pictures(pics):
    png(os.path.join(pics, "clip_barn.png"), 128, 112, clip_barn)
    png(os.path.join(pics, "clip_chick.png"), 256, 64, clip_chick)

def rounded_plate(w, h, radius, fill, border, cup):
    # A plate with rounded corners, a border of 3 pixels, a lighter top half
    # and, for the score plate, a cup at its left end.
    def pixel(x, y):
        cx = min(max(x, radius), w - 1 - radius)
        cy = min(max(y, radius), h - 1 - radius)
        d = math.hypot(x - cx, y - cy)
        if d > radius:
            return (0, 0, 0, 0)
        if d > radius - 3 or x < 3 or y < 3 or x >= w - 3 or y >= h - 3:
            return border
        if cup:
            ux, uy = x - 40, y - h / 2.0
            # The bowl narrows downwards from a flat rim, with a handle each side.
            bowl = -16 <= uy < 6 and abs(ux) < 16 - (uy + 16) * 0.45
            handle = abs(math.hypot(abs(ux) - 16, uy + 9) - 5) < 1.5 and abs(ux) > 16
            stem = abs(ux) < 3 and 6 <= uy < 16
            foot = abs(ux) < 10 and 16 <= uy < 20
            if bowl or handle or stem or foot:
                return (250, 205, 60, 255)
        light = 1.12 if y < h / 2 else 1.0
        return tuple(min(255, int(c * light)) for c in fill[:3]) + (fill[3],)
    return pixel

def coin(x, y):
    r = math.hypot(x - 31.5, y - 31.5)
    if r > 30:
        return (0, 0, 0, 0)
    if r > 26:
        return (190, 130, 20, 255)
    shine = 1.0 + 0.25 * max(0.0, 1 - math.hypot(x - 22, y - 20) / 14)
    inner = abs(r - 18) < 1.5
    base = (200, 150, 30) if inner else (245, 195, 50)
    return tuple(min(255, int(c * shine)) for c in base) + (255,)

def star(x, y):
    dx, dy = x - 31.5, 31.5 - y
    angle = math.atan2(dy, dx) - math.pi / 2
    r = math.hypot(dx, dy)
    # Five points: the edge swings between radius 13 and 30.
    edge = 13 + 17 * abs(math.cos(2.5 * angle)) ** 2.2
    if r > edge:
        return (0, 0, 0, 0)
    if r > edge - 2.5:
        return (200, 120, 20, 255)
    return (255, 225, 80, 255)

def divider(x, y):
    # 400 x 8: a gold rule that thins towards both ends.
    half = 3.5 * (1 - abs(x - 199.5) / 200.0) ** 0.5
    return (235, 190, 70, 255) if abs(y - 3.5) <= half else (0, 0, 0, 0)

CHIP = 46

def chip_coin(x, y):
    # Six frames to a row, top row first. Frames 0-17 face the viewer with a
    # glint band crossing; 18-35 turn the coin once round its upright axis,
    # its back a darker gold.
    frame = (y // CHIP) * 6 + x // CHIP
    fx, fy = x % CHIP + 0.5 - CHIP / 2.0, y % CHIP + 0.5 - CHIP / 2.0
    radius = CHIP / 2.0 - 2
    if frame < 18:
        squeeze, back, glint = 1.0, False, -radius + frame * (2 * radius / 17.0)
    else:
        turn = (frame - 18) * 2 * math.pi / 18
        squeeze, back, glint = max(0.12, abs(math.cos(turn))), math.cos(turn) < 0, None
    u = fx / squeeze
    r = math.hypot(u, fy)
    if r > radius:
        return (0, 0, 0, 0)
    if r > radius - 3 or squeeze < 0.2:
        return (170, 110, 20, 255)
    base = (205, 150, 35) if back else (245, 195, 50)
    if abs(r - radius * 0.62) < 1.2:
        base = (200, 140, 30)
    if glint is not None and abs(u + fy * 0.5 - glint) < 3:
        base = tuple(min(255, c + 70) for c in base)
    return base + (255,)
# The title logo's letters, 5 x 7 cells, top row first.
LETTERS = {
    "A": [" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"],
    "C": [" ### ", "#   #", "#    ", "#    ", "#    ", "#   #", " ### "],
    "D": ["#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "],
    "E": ["#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"],
    "F": ["#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "],
    "G": [" ### ", "#   #", "#    ", "# ###", "#   #", "#   #", " ### "],
    "H": ["#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"],
    "I": [" ### ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "],
    "L": ["#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"],
    "M": ["#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"],
    "N": ["#   #", "##  #", "# # #", "#  ##", "#   #", "#   #", "#   #"],
    "O": [" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "],
    "R": ["#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"],
    "S": [" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "],
    "T": ["#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "],
    "V": ["#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "],
    "W": ["#   #", "#   #", "#   #", "# # #", "# # #", "## ##", "#   #"],
    "'": ["  #  ", "  #  ", " #   ", "     ", "     ", "     ", "     "],
    "B": ["#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "],
    "K": ["#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"],
    "P": ["#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "],
    "Y": ["#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "],
    "U": ["#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "],
    "X": ["#   #", "#   #", " # # ", "  #  ", " # # ", "#   #", "#   #"],
    " ": ["     "] * 7,
}

def lettering(word, cell, left, top, cell_height=None):
    # Whether picture pixel (x, y) lies on a letter of the word written with
    # its top-left corner at (left, top), each glyph cell cell x cell (or
    # cell x cell_height for tall letters).
    height = cell_height or cell
    def on(x, y):
        col, row = (x - left) // cell, (y - top) // height
        letter, within = col // 6, col % 6
        if x < left or y < top or letter >= len(word) or within == 5 or row >= 7:
            return False
        return LETTERS[word[letter]][row][within] == "#"
    return on

def title_word(word, cell, fill, edge):
    # Bold letters with a dark rim, lighter towards their tops.
    w, h = len(word) * 6 * cell, 7 * cell + 6
    on = lettering(word, cell, 3, 3)
    def pixel(x, y):
        if on(x, y):
            light = 1.15 - 0.3 * ((y - 3) % (cell * 7)) / (cell * 7.0)
            return tuple(min(255, int(c * light)) for c in fill) + (255,)
        if any(on(x + dx, y + dy) for dx in (-3, 0, 3) for dy in (-3, 0, 3)):
            return edge + (255,)
        return (0, 0, 0, 0)
    return w, h, pixel

def sparkle(x, y):
    # A four-pointed white sparkle, 24 x 24.
    dx, dy = abs(x - 11.5), abs(y - 11.5)
    a = max(0.0, 1 - (dx * dy) / 6.0 - math.hypot(dx, dy) / 12.0)
    return (255, 255, 240, int(255 * min(1.0, a * 1.6)))

def meadow(x, y):
    # 420 x 90: a green hill with a lighter crest, flowers dotted over it.
    top = 90 - 80 * math.sqrt(max(0.0, 1 - ((x - 209.5) / 210.0) ** 2))
    if y < top:
        return (0, 0, 0, 0)
    if (x * 7 + y * 13) % 97 == 0 and y > top + 6:
        return (250, 240, 120, 255)
    crest = max(0.0, 1 - (y - top) / 14.0)
    return (int(70 + 60 * crest), int(140 + 50 * crest), int(50 + 20 * crest), 255)

def roof_row(w, h, slant):
    # A row of red tiles narrowing towards its top by `slant` on each side.
    def pixel(x, y):
        inset = slant * (h - 1 - y) / float(h - 1)
        if x < inset or x >= w - inset:
            return (0, 0, 0, 0)
        tile = (x // 14 + (1 if y < h / 2 else 0)) % 2
        shade = 0.75 + 0.25 * y / float(h)
        base = (190, 60, 40) if tile else (170, 50, 35)
        if y >= h - 3:
            return (110, 35, 25, 255)
        return tuple(int(c * shade) for c in base) + (255,)
    return pixel

def chimney(x, y):
    # 28 x 48 bricks with a darker cap.
    if y < 6:
        return (70, 55, 50, 255)
    mortar = y % 8 == 0 or (x + (4 if (y // 8) % 2 else 0)) % 14 == 0
    return (200, 190, 170, 255) if mortar else (150, 60, 45, 255)

def painted_board(word, w, h, cell, paint):
    # A wooden plank with the word painted in its middle.
    wood = plank(w, h)
    text_w = len(word) * 6 * cell - cell
    on = lettering(word, cell, (w - text_w) // 2, (h - 7 * cell) // 2)
    def pixel(x, y):
        base = wood(x, y)
        if base[3] and on(x, y):
            return paint + (255,)
        return base
    return pixel

def rope(x, y):
    # 8 x 64, twisted: diagonal strands of two browns.
    if x == 0 or x == 7:
        return (90, 65, 35, 255)
    return (170, 130, 70, 255) if (x + y) % 8 < 4 else (130, 95, 50, 255)

def gold_cord(x, y):
    return (240, 200, 80, 255) if (x + y) % 6 < 3 else (200, 150, 40, 255)

def ribbon(x, y):
    # 360 x 44: a red ribbon with a gold rim and the caption in gold.
    w, h = 360, 44
    if y < 2 or y >= h - 2 or x < 2 or x >= w - 2:
        return (240, 200, 80, 255)
    return (255, 225, 110, 255) if ribbon_text(x, y) else (160, 30, 40, 255)

ribbon_text = lettering("COLLECTOR'S EDITION", 3, (360 - (19 * 18 - 3)) // 2, (44 - 21) // 2)

def logo_pictures(pics):
    w, h, word = title_word("HARROW", 6, (250, 190, 60), (90, 45, 20))
    png(os.path.join(pics, "logo_word.png"), w, h, word)
    png(os.path.join(pics, "logo_glint.png"), 24, 24, sparkle)
    png(os.path.join(pics, "logo_meadow.png"), 420, 90, meadow)
    for i, width in enumerate((320, 270, 220, 170)):
        png(os.path.join(pics, "logo_roof%d.png" % (i + 1)), width, 22, roof_row(width, 22, 12))
    png(os.path.join(pics, "logo_chimney.png"), 28, 48, chimney)
    png(os.path.join(pics, "logo_board.png"), 150, 44, painted_board("FARM", 150, 44, 4, (250, 245, 225)))
    png(os.path.join(pics, "logo_quorl.png"), 200, 60, painted_board("MERE", 200, 60, 6, (250, 190, 60)))
    png(os.path.join(pics, "logo_maker.png"), 170, 36, painted_board("VELMORA", 170, 36, 3, (240, 240, 240)))
    png(os.path.join(pics, "logo_rope.png"), 8, 64, rope)
    png(os.path.join(pics, "logo_caption.png"), 360, 44, ribbon)
    png(os.path.join(pics, "logo_cord.png"), 6, 64, gold_cord)

def results_pictures(pics):
    png(os.path.join(pics, "stat_total.png"), 300, 90, rounded_plate(300, 90, 18, (120, 75, 40, 255), (240, 195, 70, 255), False))
    png(os.path.join(pics, "stat_score.png"), 260, 80, rounded_plate(260, 80, 16, (60, 110, 50, 255), (230, 220, 160, 255), True))
    png(os.path.join(pics, "stat_coin.png"), 64, 64, coin)
    png(os.path.join(pics, "stat_star.png"), 64, 64, star)
    png(os.path.join(pics, "stat_line.png"), 400, 8, divider)
    png(os.path.join(pics, "chip_coin.png"), 6 * CHIP, 6 * CHIP, chip_coin)
    results_screen_pictures(pics)

# The results screen's chicken: a white hen facing left in a 128 x 128
# frame, her feet on the frame's bottom edge. A pose moves her parts:
# body (bx, by), head (hx, hy) from the body, wing lift 0 to 1, the two
# legs' sideways swing, a lift of the whole bird, ruffled feathers and a
# look straight at the player.
HEN = 128

def hen_pose(bx=0, by=0, hx=0, hy=0, wing=0.0, legs=(0, 0), lift=0, ruffle=False, stare=False):
    def pixel(x, y):
        y = y + lift
        cx, cy = 70 + bx, 80 + by
        hcx, hcy = 42 + bx + hx, 48 + by + hy
        # The beak, the eye and the comb lie over the head.
        if hcx - 22 <= x < hcx - 11 and abs(y - (hcy + 2)) < (x - (hcx - 22)) * 0.4:
            return (240, 150, 40, 255)
        eye = (x - (hcx - 4)) ** 2 + (y - (hcy - 2)) ** 2
        if eye < (9 if stare else 4):
            return (20, 20, 20, 255) if eye >= 1 or not stare else (255, 255, 255, 255)
        if stare and (x - (hcx + 5)) ** 2 + (y - (hcy - 2)) ** 2 < 9:
            return (20, 20, 20, 255)
        for k in range(3):
            if (x - (hcx - 5 + k * 6)) ** 2 + (y - (hcy - 13 + abs(k - 1) * 2)) ** 2 < 20:
                return (215, 40, 35, 255)
        if (x - (hcx - 10)) ** 2 / 9.0 + (y - (hcy + 11)) ** 2 / 25.0 < 1:
            return (215, 40, 35, 255)
        if (x - hcx) ** 2 + (y - hcy) ** 2 < 150:
            return (250, 248, 240, 255)
        # The neck joins the head to the body.
        t = max(0.0, min(1.0, ((x - hcx) * (cx - 18 - hcx) + (y - hcy) * (cy - 8 - hcy)) /
                         float((cx - 18 - hcx) ** 2 + (cy - 8 - hcy) ** 2 or 1)))
        nx, ny = hcx + t * (cx - 18 - hcx), hcy + t * (cy - 8 - hcy)
        if (x - nx) ** 2 + (y - ny) ** 2 < 90:
            return (246, 243, 233, 255)
        wy = cy - 2 - 14 * wing
        if ((x - (cx + 4)) / 22.0) ** 2 + ((y - wy) / (12.0 + 6 * wing)) ** 2 < 1:
            edge = ((x - (cx + 4)) / 22.0) ** 2 + ((y - wy) / (12.0 + 6 * wing)) ** 2 > 0.7
            return (190, 180, 165, 255) if edge else (225, 218, 205, 255)
        rx, ry = 34.0, 25.0
        if ruffle:
            wobble = 3 * math.sin(math.atan2(y - cy, x - cx) * 9)
            rx, ry = rx + wobble, ry + wobble
        body = ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2
        if body < 1:
            shade = 1.0 if y < cy + 8 else 0.9
            return (int(244 * shade), int(240 * shade), int(228 * shade), 255)
        if cx + 22 <= x < cx + 46 and cy - 36 + (x - cx - 22) * 0.6 <= y < cy + 6 - (x - cx - 22) * 0.3:
            return (230, 226, 214, 255) if (x // 4) % 2 else (205, 200, 188, 255)
        for k, swing in enumerate(legs):
            top_x = cx - 8 + k * 14
            foot_y = 126
            if cy + 18 <= y < foot_y:
                along = (y - (cy + 18)) / float(max(1, foot_y - cy - 18))
                if abs(x - (top_x + swing * along)) < 2:
                    return (235, 150, 40, 255)
            if foot_y - 2 <= y < foot_y + 1 and top_x + swing - 8 <= x < top_x + swing + 3:
                return (235, 150, 40, 255)
        return (0, 0, 0, 0)
    return pixel

CHICKEN_ANIMATIONS = {
    "Fall": [hen_pose(wing=w, legs=(-3, 3)) for w in (1.0, 0.3, 1.0, 0.3)],
    "Stand": [hen_pose(by=b) for b in (0, 1, 1, 0)],
    "Look": [hen_pose(hx=-abs(d), hy=-d) for d in (0, 2, 4, 5, 5, 4, 2, 0)],
    "Go": [hen_pose(by=abs(s) // 3, legs=(s, -s)) for s in (0, 6, 0, -6, 0, 6)],
    # The steps aside shift her 5 pixels in the picture; drawn mirrored,
    # "GoLeft" ends 5 further right on the screen and "GoRight" 5 further
    # left, where the panel's offset takes over.
    "GoLeft": [hen_pose(bx=-i, legs=((6, -6)[i % 2], (-6, 6)[i % 2])) for i in range(6)],
    "GoRight": [hen_pose(bx=i, legs=((6, -6)[i % 2], (-6, 6)[i % 2])) for i in range(6)],
    "See": [hen_pose(hx=h, stare=True) for h in (2, 4, 4, 4, 2)],
    "SeeRightStart": [hen_pose(hx=h, hy=-2) for h in (0, 4, 8, 12)],
    "SeeRightVersus1": [hen_pose(hx=h, hy=-2) for h in (12, 8, 4, 8, 12, 8)],
    "Up": [hen_pose(hy=-d, by=-d // 3, wing=w) for d, w in ((0, 0), (6, 0.5), (12, 1.0), (12, 0.4), (6, 1.0), (0, 0))],
    "Tousle": [hen_pose(by=b, ruffle=r, wing=0.2 * r) for b, r in ((0, False), (1, True), (0, True), (1, True), (0, False))],
    "Stroke": [hen_pose(hx=d, hy=d) for d in (0, 8, 16, 22, 22, 16, 8, 0)],
    "Scratch": [hen_pose(hy=h, legs=(0, s)) for h, s in ((4, 0), (8, 10), (8, -6), (8, 10), (8, -6), (4, 0))],
    "Jump": [hen_pose(by=b, lift=l, wing=w, legs=g) for b, l, w, g in
             ((6, 0, 0, (0, 0)), (0, 12, 0.6, (-4, 4)), (0, 24, 1.0, (-4, 4)), (0, 30, 0.4, (-4, 4)),
              (0, 24, 1.0, (-4, 4)), (0, 10, 0.4, (0, 0)), (6, 0, 0, (0, 0)), (0, 0, 0, (0, 0)))],
}

def chicken_sheets(pics):
    # One sheet a move, its frames side by side, with the frames file beside it.
    for name, frames in CHICKEN_ANIMATIONS.items():
        out = os.path.join(pics, "chicken_" + name.lower())
        png(out + ".png", HEN * len(frames), HEN, lambda x, y: frames[x // HEN](x % HEN, y))
        lines = ['  <frame x="%d" y="0" width="%d" height="%d" innerX="0" innerY="0"/>' % (i * HEN, HEN, HEN)
                 for i in range(len(frames))]
        with open(out + ".xml", "w") as f:
            f.write('<Frames count="%d" frameWidth="%d" frameHeight="%d">\n' % (len(frames), HEN, HEN)
                    + "\n".join(lines) + "\n</Frames>\n")

def results_panel(x, y):
    # 1024 x 700, top row first: the plank board the results are counted on
    # (its corner 360 from the left, its top at the picture's) and the post
    # the chicken stands on, its cap 460 over the bottom.
    bx, by = x - 360, y
    if 0 <= bx < 620 and 0 <= by < 600:
        dx = max(abs(bx + 0.5 - 310) - 286, 0)
        dy = max(abs(by + 0.5 - 300) - 276, 0)
        r = math.hypot(dx, dy)
        if r <= 24:
            if r > 18:
                return (90, 60, 30, 255)
            grain = 0.85 + 0.15 * math.sin(bx * 0.05 + 3 * math.sin(by * 0.21))
            seam = 0.75 if by % 75 < 2 else 1.0
            return (int(170 * grain * seam), int(120 * grain * seam), int(65 * grain * seam), 255)
    if 240 <= y < 252 and 138 <= x < 282:
        return (110, 70, 35, 255) if y < 243 or y >= 249 else (150, 100, 50, 255)
    if y >= 252 and 152 <= x < 268:
        grain = 0.85 + 0.15 * math.sin(y * 0.13 + 2 * math.sin(x * 0.3))
        edge = 0.7 if x < 156 or x >= 264 else 1.0
        return (int(150 * grain * edge), int(100 * grain * edge), int(50 * grain * edge), 255)
    return (0, 0, 0, 0)

def side_arrow(fill, left):
    # 44 x 48: a triangle pointing left (or right) on a round plate.
    def pixel(x, y):
        r = math.hypot(x - 21.5, y - 23.5)
        if r > 21:
            return (0, 0, 0, 0)
        col = 43 - x if left else x
        if 10 <= col < 34 and abs(y - 23.5) < (33 - col) * 0.55:
            return (250, 240, 210, 255)
        return fill + (255,) if r < 19 else (70, 45, 20, 255)
    return pixel

def results_screen_pictures(pics):
    chicken_sheets(pics)
    png(os.path.join(pics, "stat_panel.png"), 1024, 700, results_panel)
    png(os.path.join(pics, "stat_shade.png"), 260, 260, help_shade(260, 80, 128))
    for i, word in enumerate(("WELL DONE", "GREAT", "SUPER")):
        w, h, pixel = title_word(word, 6, (250, 200, 70), (110, 55, 20))
        png(os.path.join(pics, "stat_caption%d.png" % (i + 1)), w, h, pixel)
    for state, fill in (("", (170, 120, 50)), ("_active", (215, 160, 70)), ("_pressed", (130, 90, 40)),
                        ("_off", (120, 110, 100))):
        png(os.path.join(pics, "stat_left%s.png" % state), 44, 48, side_arrow(fill, True))
        png(os.path.join(pics, "stat_right%s.png" % state), 44, 48, side_arrow(fill, False))
    for state, paint in (("", (250, 245, 225)), ("_active", (255, 220, 110)), ("_pressed", (200, 190, 160))):
        png(os.path.join(pics, "stat_continue%s.png" % state), 220, 56, painted_board("CONTINUE", 220, 56, 4, paint))

def lawn(x, y):
    # 240 x 120: a patch of grass whose edge wanders, darker in stripes, so
    # that leaves settle only inside its outline.
    dx, dy = (x - 119.5) / 120.0, (y - 59.5) / 60.0
    a = math.atan2(dy, dx)
    rim = 0.86 + 0.08 * math.sin(5 * a) + 0.05 * math.sin(11 * a + 1.3)
    if math.hypot(dx, dy) >= rim:
        return (0, 0, 0, 0)
    stripe = 0.9 + 0.1 * ((x // 12) % 2)
    blade = 0.92 + 0.08 * math.sin(x * 1.7 + y * 0.9)
    return (int(70 * stripe * blade), int(150 * stripe * blade), int(50 * stripe), 255)

def garden_pictures(pics):
    png(os.path.join(pics, "lawn.png"), 240, 120, lawn)
    snow_pictures(pics)
    garden_fade_pictures(pics)

def snow_crystal(size, arms, branch):
    # A white crystal of six arms, each with a pair of side twigs at the
    # share `branch` of its length, its edge tinted pale blue.
    half = size / 2.0
    def pixel(x, y):
        dx, dy = x + 0.5 - half, y + 0.5 - half
        r = math.hypot(dx, dy) / (half - 1)
        if r >= 1.0:
            return (0, 0, 0, 0)
        a = math.atan2(dy, dx) % (math.pi / 3)
        off = min(a, math.pi / 3 - a) * r * (half - 1)  # pixels from the nearest arm
        width = 1.6 * (1.0 - 0.6 * r) + (1.2 if r < 0.18 else 0.0)
        on = off < width
        for b in branch:
            # A twig leaves the arm at b and runs out at 60 degrees.
            along = r * math.cos(min(a, math.pi / 3 - a)) - b
            if 0 <= along < 0.3 * (1.0 - b) and abs(off - along * (half - 1) * math.tan(math.pi / 3)) < 1.2:
                on = True
        if not on:
            return (0, 0, 0, 0)
        edge = 1.0 - min(1.0, r * 1.2)
        return (int(210 + 45 * edge), int(230 + 25 * edge), 255, int(255 * (1.0 - 0.4 * r ** 3)))
    return pixel

def snow_pictures(pics):
    # The small flake, a soft dot drawn at a fifth to two fifths of its
    # size, and the three big turning crystals.
    png(os.path.join(pics, "snow_flake.png"), 32, 32, soft_dot(32, (255, 255, 255), 0.7))
    for n, branch in ((1, (0.45,)), (2, (0.3, 0.65)), (3, (0.55,))):
        png(os.path.join(pics, "snow_flake_big%d.png" % n), 48, 48, snow_crystal(48, 6, branch))

def green_load_screen(x, y):
    # 512 x 384, drawn over the whole screen: deep green darkening towards
    # the edges, with large pale leaves lying about.
    u, v = x / 511.0, y / 383.0
    vignette = 1.0 - 0.45 * (math.hypot(u - 0.5, v - 0.45) / 0.7) ** 2
    g = 0.55 + 0.1 * math.sin(x * 0.05 + y * 0.03) * math.sin(y * 0.07 - x * 0.02)
    base = [40 * vignette * g, 150 * vignette * g, 60 * vignette * g]
    for cx, cy, w, h, turn in ((90, 80, 70, 30, 0.6), (420, 70, 60, 26, -0.5), (470, 300, 80, 34, 0.9),
                               (60, 320, 64, 28, -0.8), (300, 190, 40, 18, 0.2), (200, 40, 44, 20, -0.2)):
        dx, dy = x - cx, y - cy
        ax = dx * math.cos(turn) + dy * math.sin(turn)
        ay = -dx * math.sin(turn) + dy * math.cos(turn)
        d = (ax / w) ** 2 + (ay / (h * (1.0 - (ax / w) ** 2) + 1)) ** 2
        if d < 1.0:
            vein = abs(ay) < 1.2
            k = 0.12 if vein else 0.22
            base = [c + (230 - c) * k for c in base]
    return (int(base[0]), int(base[1]), int(base[2]), 255)

def garden_fade_pictures(pics):
    png(os.path.join(pics, "green_load_screen.png"), 512, 384, green_load_screen)
    png(os.path.join(pics, "green_load_panel.png"), 420, 56,
        rounded_plate(420, 56, 20, (30, 90, 40, 230), (200, 235, 150, 255), False))
    def bar(x, y):
        # 380 x 20: a light green bar, brighter along its top.
        if min(x, 379 - x) < 2 and min(y, 19 - y) < 2:
            return (0, 0, 0, 0)
        light = 1.0 + 0.25 * max(0.0, (10 - y) / 10.0)
        return (min(255, int(150 * light)), min(255, int(220 * light)), min(255, int(80 * light)), 255)
    png(os.path.join(pics, "green_load.png"), 380, 20, bar)

def kit_box(border):
    # 44 x 44: a rounded wooden frame around a cream field.
    def pixel(x, y):
        dx, dy = max(abs(x - 21.5) - 15, 0), max(abs(y - 21.5) - 15, 0)
        r = math.hypot(dx, dy)
        if r > 6.5:
            return (0, 0, 0, 0)
        if r > 2.5 or min(x, y, 43 - x, 43 - y) < 5:
            return border + (255,)
        return (245, 235, 200, 255)
    return pixel

def kit_tick(rgb):
    # 44 x 44: a thick check mark from the lower left up to the upper right.
    def pixel(x, y):
        px, py = x + 0.5, y + 0.5
        def near(ax, ay, bx, by):
            t = max(0.0, min(1.0, ((px - ax) * (bx - ax) + (py - ay) * (by - ay)) / ((bx - ax) ** 2 + (by - ay) ** 2)))
            return math.hypot(px - ax - t * (bx - ax), py - ay - t * (by - ay)) < 4.5
        return rgb + (255,) if near(9, 22, 18, 33) or near(18, 33, 37, 8) else (0, 0, 0, 0)
    return pixel

def kit_arrow(rgb, up):
    # 48 x 40: a triangle pointing up (or down) on a round-cornered plate.
    def pixel(x, y):
        row = y if up else 39 - y
        half = (row - 6) * 0.8
        if 6 <= row < 34 and abs(x - 23.5) < half:
            return rgb + (255,)
        return (0, 0, 0, 0)
    return pixel

def kit_wheat(x, y):
    # 128 x 128, top row first: three stalks of wheat, their ears in pairs of grains.
    px, py = x + 0.5, y + 0.5
    for stalk in (44, 64, 84):
        if abs(px - stalk) < 2 and 60 <= py < 124:
            return (200, 170, 70, 255)
        for k in range(6):
            cy = 16 + k * 8
            for side in (-1, 1):
                if math.hypot((px - stalk - side * 5) / 4.0, (py - cy) / 6.0) < 1:
                    return (235, 200, 90, 255)
    return (0, 0, 0, 0)

def kit_board(w, h):
    # The list's board: a dark, slightly see-through plate with round corners.
    def pixel(x, y):
        dx, dy = max(abs(x + 0.5 - w / 2.0) - (w / 2.0 - 16), 0), max(abs(y + 0.5 - h / 2.0) - (h / 2.0 - 16), 0)
        r = math.hypot(dx, dy)
        if r > 16:
            return (0, 0, 0, 0)
        return (30, 45, 25, 225) if r < 13 else (90, 70, 40, 255)
    return pixel

def help_frame(x, y):
    # 64 x 64: a dark wooden plate with a golden rim and round corners, cut
    # into nine cells by a 28 to 30 pixel border.
    dx, dy = max(abs(x - 31.5) - 14, 0), max(abs(y - 31.5) - 14, 0)
    r = math.hypot(dx, dy)
    if r > 17.5:
        return (0, 0, 0, 0)
    if r > 14.5:
        return (230, 190, 90, 255)
    return (55, 38, 24, 235)

def help_arrow(part):
    # 16 x 16 pieces that lie along x: the shaft a band across the middle
    # rows, the head a triangle pointing to x = 0, the corner and the tail
    # end round caps of the shaft's thickness.
    fill, edge = (255, 215, 80, 255), (90, 55, 20, 255)
    def pixel(x, y):
        px, py = x + 0.5, y + 0.5
        if part == "shaft":
            d = abs(py - 8)
            return fill if d < 3 else edge if d < 4.5 else (0, 0, 0, 0)
        if part == "head":
            d = abs(py - 8) - px * 0.5
            return fill if d < -1.5 else edge if d < 0 else (0, 0, 0, 0)
        r = math.hypot(px - 8, py - 8)
        return fill if r < 3 else edge if r < 4.5 else (0, 0, 0, 0)
    return pixel

def help_shade(size, inner, outer):
    # Black all round a soft round hole: the shade rectangles' darkness
    # reaches in to `outer` and is gone within `inner`.
    def pixel(x, y):
        r = math.hypot(x + 0.5 - size / 2.0, y + 0.5 - size / 2.0)
        a = max(0.0, min(1.0, (r - inner) / float(outer - inner)))
        return (0, 0, 0, int(round(255 * a)))
    return pixel

QUESTION = [" ### ", "#   #", "    #", "   # ", "  #  ", "     ", "  #  "]

def help_button(face, mark):
    # 56 x 56: a round button with a question mark.
    def pixel(x, y):
        r = math.hypot(x - 27.5, y - 27.5)
        if r > 27:
            return (0, 0, 0, 0)
        if r > 24.5:
            return (90, 55, 20, 255)
        col, row = (x - 15) // 5, (y - 10) // 5
        if 0 <= col < 5 and 0 <= row < 7 and QUESTION[row][col] == "#":
            return mark
        return face
    return pixel

def help_pictures(pics):
    png(os.path.join(pics, "help_frame.png"), 64, 64, help_frame)
    for i, part in enumerate(("shaft", "corner", "head", "tail")):
        png(os.path.join(pics, "help_arrow%d.png" % (i + 1)), 16, 16, help_arrow(part))
    png(os.path.join(pics, "help_shade.png"), 160, 160, help_shade(160, 40, 72))
    png(os.path.join(pics, "help_button.png"), 56, 56, help_button((230, 190, 90, 255), (70, 40, 20, 255)))
    png(os.path.join(pics, "help_button_active.png"), 56, 56, help_button((255, 225, 130, 255), (70, 40, 20, 255)))
    png(os.path.join(pics, "help_button_pressed.png"), 56, 56, help_button((200, 160, 70, 255), (40, 20, 10, 255)))

def kit_pictures(pics):
    png(os.path.join(pics, "kit_board.png"), 340, 300, kit_board(340, 300))
    png(os.path.join(pics, "kit_box.png"), 44, 44, kit_box((120, 80, 40)))
    png(os.path.join(pics, "kit_box_active.png"), 44, 44, kit_box((200, 150, 60)))
    png(os.path.join(pics, "kit_tick.png"), 44, 44, kit_tick((40, 140, 50)))
    png(os.path.join(pics, "kit_tick_active.png"), 44, 44, kit_tick((70, 200, 70)))
    for up in (True, False):
        name = "kit_up" if up else "kit_down"
        png(os.path.join(pics, name + ".png"), 48, 40, kit_arrow((220, 180, 70), up))
        png(os.path.join(pics, name + "_active.png"), 48, 40, kit_arrow((255, 225, 120), up))
        png(os.path.join(pics, name + "_off.png"), 48, 40, kit_arrow((110, 110, 100), up))
    # The other crops and the die are composed from clip art (tools/art/kit.txt).
    png(os.path.join(pics, "kit_wheat.png"), 128, 128, kit_wheat)

def dialog_bubble(fill, border):
    # 256 x 256 speech bubble, top row first: a round-cornered body that
    # keeps clear of the picture's right and top 35 pixels' outer part, and
    # a tail from its left edge pointing down-left to the speaker's frame;
    # border None gives the plain silhouette (the shadow).
    def inside(px, py):
        dx = max(abs(px - 147.0) - (103.0 - 24), 0)
        dy = max(abs(py - 123.5) - (118.5 - 24), 0)
        body = math.hypot(dx, dy) - 24
        # The tail: from the body's edge at x 46 (rows 178..212) to (10, 216).
        t = (46.0 - px) / 36.0
        tail = -1.0
        if 0.0 <= t <= 1.0:
            top, bottom = 178 + 38 * t, 212 + 4 * t
            tail = min(py - top, bottom - py) * (1.0 - t) if top <= py <= bottom else -1.0
        return body, tail
    def pixel(x, y):
        hits = 0
        edge = 0
        for sx in (0.25, 0.75):
            for sy in (0.25, 0.75):
                body, tail = inside(x + sx, y + sy)
                if body <= 0 or tail >= 0:
                    hits += 1
                    if border and body > -3 and not (tail > 3):
                        edge += 1
                    elif border and tail >= 0 and body > 0 and tail < 2.5:
                        edge += 1
        if hits == 0:
            return (0, 0, 0, 0)
        alpha = fill[3] * hits // 4
        if border and edge * 2 >= hits:
            return border + (alpha,)
        return fill[:3] + (alpha,)
    return pixel

def dialog_frame(x, y):
    # 112 x 112: a gilt ring round a pale medallion the talking face sits on.
    r = math.hypot(x + 0.5 - 56, y + 0.5 - 56)
    if r > 54:
        return (0, 0, 0, 0)
    if r > 46:
        shade = 0.75 + 0.25 * math.cos((r - 50) / 4.0 * math.pi / 2)
        return (int(200 * shade), int(150 * shade), int(60 * shade), 255)
    return (210, 230, 240, 255)

# The next-click button and its light are drawn at the bubble's lower rim,
# where the bubble's picture leaves its lowest 14 rows clear: the button
# stands on 18 clear rows of its own, so that it lies inside the bubble.
def dialog_next(x, y):
    # 40 x 58: a green button with a white arrow pointing on, at the top.
    px, py = x + 0.5 - 20, y + 0.5 - 20
    r = math.hypot(px, py)
    if r > 18:
        return (0, 0, 0, 0)
    if -6 <= px <= 8 and abs(py) <= (8 - px) * 0.6:
        return (255, 255, 250, 255)
    return (70, 150, 60, 255) if r < 16 else (40, 90, 35, 255)

def dialog_next_glow(x, y):
    # 40 x 58: a soft light ring that pulses over the button.
    r = math.hypot(x + 0.5 - 20, y + 0.5 - 20)
    a = max(0.0, 1.0 - abs(r - 16) / 4.0)
    return (255, 245, 190, int(255 * a))

def dialog_pictures(pics):
    png(os.path.join(pics, "dialog_bubble.png"), 256, 256, dialog_bubble((253, 247, 228, 255), (96, 66, 40)))
    png(os.path.join(pics, "dialog_bubble_shade.png"), 256, 256, dialog_bubble((40, 30, 20, 110), None))
    png(os.path.join(pics, "dialog_frame.png"), 112, 112, dialog_frame)
    png(os.path.join(pics, "dialog_next.png"), 40, 58, dialog_next)
    png(os.path.join(pics, "dialog_next_glow.png"), 40, 58, dialog_next_glow)

def tutorial_arrow(x, y):
    # 64 x 128, top row first: a fat arrow pointing down on the left half,
    # its soft shadow on the right half; the bottom rows, which the drawing
    # leaves out, stay empty.
    half, px = (1, x - 32) if x >= 32 else (0, x)
    cx = px + 0.5 - 16
    row = y + 0.5
    shaft = abs(cx) <= 6 and 2 <= row < 74
    head = 74 <= row < 114 and abs(cx) <= (114 - row) * 0.4
    if not (shaft or head):
        return (0, 0, 0, 0)
    if half:
        return (20, 20, 30, 110)
    edge = abs(cx) > 4 and shaft or head and abs(cx) > (114 - row) * 0.4 - 2.5
    return (150, 60, 20, 255) if edge else (250, 150, 40, 255)

def tutorial_button(word, w, h, fill, glow):
    # A rounded plate with its word in white; glow lightens it.
    plate = rounded_plate(w, h, 9, tuple(min(255, c + glow) for c in fill[:3]) + (255,), (80, 50, 25, 255), False)
    cell = 3
    on = lettering(word, cell, (w - (len(word) * 6 - 1) * cell) // 2, (h - 7 * cell) // 2)
    def pixel(x, y):
        base = plate(x, y)
        return (255, 255, 250, 255) if base[3] and on(x, y) else base
    return pixel

def tutorial_panel(x, y):
    # 320 x 70: the strip the skip button slides in on, hanging from the
    # top edge of the screen, rounded at its lower corners.
    cx = min(max(x, 18), 301)
    d = math.hypot(x - cx, y - 51) if y > 51 else 0
    if d > 18:
        return (0, 0, 0, 0)
    if d > 15 or x < 3 or x >= 317:
        return (90, 55, 20, 230)
    return (205, 170, 110, 215)

def tutorial_aura(x, y):
    # 96 x 96: the round place where a hint window asks for a click, golden
    # with a brighter rim; its opaque disc is what takes the click.
    d = math.hypot(x + 0.5 - 48, y + 0.5 - 48)
    if d > 46:
        return (0, 0, 0, 0)
    rim = max(0.0, 1.0 - abs(d - 40) / 6.0)
    return (255, int(190 + 50 * rim), 60, int(150 + 105 * rim))

def tutorial_pictures(pics):
    # The tutorial's arrow, its skip panel, the aura of its hint windows and
    # the buttons of its dialogs; the bubble, the avatar's frame and the
    # click hint are the dialog's.
    png(os.path.join(pics, "tutorial_arrow.png"), 64, 128, tutorial_arrow)
    png(os.path.join(pics, "tutorial_aura.png"), 96, 96, tutorial_aura)
    png(os.path.join(pics, "tutorial_panel.png"), 320, 70, tutorial_panel)
    for word, name, fill in (("OK", "ok", (70, 150, 60)), ("SKIP", "skip", (190, 90, 50)),
                             ("YES", "yes", (70, 150, 60)), ("NO", "no", (190, 90, 50))):
        w = 96 if len(word) > 2 else 72
        for state, glow in (("normal", 0), ("active", 40), ("pressed", -30)):
            png(os.path.join(pics, "tutorial_%s_%s.png" % (name, state)), w, 36,
                tutorial_button(word, w, 36, fill, glow))

def ls_bar_part(w, h, radius, inside, rim):
    # A round-ended bar w x h: inside(x, y) colours its body and rim(x, y)
    # its outer 3 pixels; either may be None for clear. Edges are smoothed.
    def pixel(x, y):
        dx = max(abs(x + 0.5 - w / 2.0) - (w / 2.0 - radius), 0)
        dy = max(abs(y + 0.5 - h / 2.0) - (h / 2.0 - radius), 0)
        d = radius - math.hypot(dx, dy)
        if d <= 0:
            return (0, 0, 0, 0)
        cover = min(1.0, d)
        paint = rim if d < 3.0 else inside
        if paint is None:
            return (0, 0, 0, 0)
        r, g, b, a = paint(x, y)
        return (r, g, b, int(a * cover))
    return pixel

def ls_centred_word(word, cell, width, fill, edge):
    # The bold word centred in a clear picture of the given width.
    w, h, draw = title_word(word, cell, fill, edge)
    left = (width - w) // 2
    return width, h, lambda x, y: draw(x - left, y) if 0 <= x - left < w else (0, 0, 0, 0)

TALK_PAPER = (253, 248, 232)
TALK_INK = (92, 64, 40)

def talk_box(border):
    # 180 x 54, the persons' talk box stretched by its 15-pixel border: a
    # rounded paper box, with a brown rim when border is set (the frame) and
    # without (the fill drawn over the tail's base).
    def pixel(x, y):
        dx = max(abs(x + 0.5 - 90) - (90 - 12), 0)
        dy = max(abs(y + 0.5 - 27) - (27 - 12), 0)
        d = 12 - math.hypot(dx, dy)
        if d <= 0:
            return (0, 0, 0, 0)
        cover = min(1.0, d)
        if border and d < 3.0:
            return TALK_INK + (int(255 * cover),)
        if border:
            return TALK_PAPER + (255,)
        return TALK_PAPER + (int(255 * cover),) if d >= 3.0 else (0, 0, 0, 0)
    return pixel

def talk_tail(x, y):
    # 38 x 38, drawn from its centre on the box's lower edge: paper in the
    # upper half (under the box's fill) and a pointer down to the left.
    px, py = x + 0.5, y + 0.5
    if py < 19:
        return TALK_PAPER + (255,) if 9 <= px <= 31 else (0, 0, 0, 0)
    t = (py - 19) / 18.0
    left = 9 + (3 - 9) * t
    right = 31 + (5 - 31) * t
    if px < left or px > right:
        return (0, 0, 0, 0)
    if px - left < 2.5 or right - px < 2.5 or py > 36:
        return TALK_INK + (255,)
    return TALK_PAPER + (255,)

def cloud_puff(w, h):
    # A white cloud of four overlapping puffs with a soft grey rim.
    puffs = [(0.30, 0.58, 0.28), (0.55, 0.40, 0.32), (0.75, 0.60, 0.25), (0.50, 0.66, 0.30)]
    def pixel(x, y):
        u, v = (x + 0.5) / w, (y + 0.5) / h
        d = max((r - math.hypot((u - cx) * 1.0, (v - cy) * h / w * 1.0)) * w for cx, cy, r in puffs)
        if d <= 0:
            return (0, 0, 0, 0)
        a = int(255 * min(1.0, d))
        if d < 2.5:
            return (150, 160, 175, a)
        return (255, 255, 255, a)
    return pixel

def talk_pictures(pics):
    png(os.path.join(pics, "talk_frame.png"), 180, 54, talk_box(True))
    png(os.path.join(pics, "talk_fill.png"), 180, 54, talk_box(False))
    png(os.path.join(pics, "talk_tail.png"), 38, 38, talk_tail)
    png(os.path.join(pics, "cloud_small.png"), 16, 12, cloud_puff(16, 12))
    png(os.path.join(pics, "cloud_middle.png"), 30, 22, cloud_puff(30, 22))
    png(os.path.join(pics, "cloud_big.png"), 128, 92, cloud_puff(128, 92))

def loadscreen_pictures(pics):
    # The load screen's progress bar: the groove under it (412 x 36), the
    # green fill cut into caps and a middle (400 x 24, lighter at its top)
    # and the gilt rim over both with a clear middle; then the caption while
    # loading and the one that asks for the click (the loading word's
    # picture is 36 wider, so both stand centred at the same place).
    png(os.path.join(pics, "ls_bar_bottom.png"), 412, 36,
        ls_bar_part(412, 36, 18, lambda x, y: (60, 40, 20, 200), lambda x, y: (60, 40, 20, 200)))
    png(os.path.join(pics, "ls_bar_fill.png"), 400, 24,
        ls_bar_part(400, 24, 12, lambda x, y: (int(90 + 90 * (1 - y / 24.0)), int(170 + 60 * (1 - y / 24.0)), 60, 255),
                    lambda x, y: (50, 120, 40, 255)))
    png(os.path.join(pics, "ls_bar_frame.png"), 412, 36,
        ls_bar_part(412, 36, 18, None, lambda x, y: (int(200 + 40 * (1 - y / 36.0)), 160, 60, 255)))
    click_w, click_h, click = title_word("CLICK TO PLAY", 3, (255, 236, 150), (90, 55, 20))
    load_w, load_h, load = ls_centred_word("LOADING", 4, click_w + 36, (255, 250, 235), (90, 55, 20))
    png(os.path.join(pics, "ls_loading.png"), load_w, load_h, load)
    png(os.path.join(pics, "ls_click.png"), click_w, click_h, click)
    # The title board over the farm, 320 x 60, that a glint sweeps across.
    png(os.path.join(pics, "ls_title_board.png"), 320, 60, painted_board("HARROWMERE", 320, 60, 4, (250, 220, 120)))

def album_pictures(pics):
    # The album page's "LOADING" in brown ink with a dark rim, and the dot
    # that runs after it, 8 x 8.
    w, h, pixel = title_word("LOADING", 3, (150, 96, 52), (70, 40, 20))
    png(os.path.join(pics, "album_loading.png"), w, h, pixel)
    png(os.path.join(pics, "album_dot.png"), 8, 8, lambda x, y: (90, 56, 28, 255) if math.hypot(x - 3.5, y - 3.5) < 3.6 else (0, 0, 0, 0))

def fader_shade(x, y):
    # The cover's iris: clear in the middle, darkening smoothly to solid
    # black towards the square's rim, so the closing screen narrows to a
    # soft-edged circle.
    r = math.hypot(x + 0.5 - 64, y + 0.5 - 64) / 64.0
    k = min(1.0, max(0.0, (r - 0.55) / 0.4))
    return (0, 0, 0, int(round(255 * k * k * (3 - 2 * k))))

def transition_pictures(pics):
    png(os.path.join(pics, "fader_shade.png"), 128, 128, fader_shade)

def tall_lettering(word, cw, ch, left, top):
    # As lettering, with glyph cells cw wide and ch high.
    def on(x, y):
        col, row = (x - left) // cw, (y - top) // ch
        letter, within = col // 6, col % 6
        if x < left or y < top or letter >= len(word) or within == 5 or row >= 7:
            return False
        return LETTERS[word[letter]][row][within] == "#"
    return on

def player_sign(word, shade, paint):
    # 62 x 26: a plank sign, the word in tall letters; shade lightens or
    # darkens the wood for the hover and the press.
    w, h = 62, 26
    wood = plank(w, h)
    on = tall_lettering(word, 1, 2, (w - (len(word) * 6 - 1)) // 2, (h - 14) // 2)
    def pixel(x, y):
        base = wood(x, y)
        if not base[3]:
            return base
        if on(x, y):
            return paint + (255,)
        return tuple(min(255, int(c * shade)) for c in base[:3]) + (255,)
    return pixel

def cord(rgb):
    def pixel(x, y):
        light = 1.0 if (x + y) % 6 < 3 else 0.75
        return tuple(int(c * light) for c in rgb) + (255,)
    return pixel

def slider_bar(x, y):
    # 300 x 24: a dark groove with round ends.
    w, h = 300, 24
    end = min(x, w - 1 - x)
    if end < h / 2 and math.hypot(h / 2 - end, y + 0.5 - h / 2) > h / 2:
        return (0, 0, 0, 0)
    rim = y < 3 or y > h - 4
    return (60, 45, 30, 255) if rim else (95, 75, 50, 255)

def slider_fill(x, y):
    # The groove filled with green, lighter along its middle.
    base = slider_bar(x, y)
    if not base[3] or y < 3 or y > 20:
        return base
    light = 1.0 - abs(y - 11.5) / 14.0
    return (int(60 + 80 * light), int(150 + 70 * light), int(50 + 40 * light), 255)

def slider_knob(x, y):
    # 20 x 32: a round-topped wooden knob.
    dx, dy = max(abs(x + 0.5 - 10) - 4, 0), max(abs(y + 0.5 - 16) - 10, 0)
    r = math.hypot(dx, dy)
    if r > 6:
        return (0, 0, 0, 0)
    return (110, 70, 35, 255) if r > 4.5 else (210, 160, 90, 255)

def skip_button(shade):
    # 120 x 40: "SKIP" and an arrow on a dark plate.
    w, h = 120, 40
    fill = tuple(min(255, int(c * shade)) for c in (40, 60, 40)) + (255,)
    plate = rounded_plate(w, h, 12, fill, (200, 200, 180, 255), False)
    on = lettering("SKIP", 3, 14, (h - 21) // 2)
    def pixel(x, y):
        base = plate(x, y)
        if not base[3]:
            return base
        if on(x, y) or (86 <= x < 106 and abs(y - 19.5) < (106 - x) * 0.55):
            return (250, 245, 225, 255)
        return base
    return pixel

def menus_pictures(pics):
    for word, name in (("NEW", "new"), ("RENAME", "rename"), ("DELETE", "delete")):
        for suffix, shade, paint in (("", 1.0, (250, 245, 225)), ("_active", 1.25, (255, 255, 255)),
                                     ("_pressed", 0.75, (220, 210, 190))):
            png(os.path.join(pics, "sign_%s%s.png" % (name, suffix)), 62, 26, player_sign(word, shade, paint))
    # One picture a sign and layer serves its left and its right cord.
    for sign, front, back in (("delete", 36, 23), ("rename", 37, 24), ("new", 74, 63)):
        png(os.path.join(pics, "cord_front_%s.png" % sign), 4, front, cord((200, 170, 110)))
        png(os.path.join(pics, "cord_back_%s.png" % sign), 5, back, cord((120, 95, 60)))
    png(os.path.join(pics, "slider_bar.png"), 300, 24, slider_bar)
    png(os.path.join(pics, "slider_fill.png"), 300, 24, slider_fill)
    png(os.path.join(pics, "slider_knob.png"), 20, 32, slider_knob)
    for suffix, shade in (("normal", 1.0), ("active", 1.6), ("pressed", 0.6)):
        png(os.path.join(pics, "skip_%s.png" % suffix), 120, 40, skip_button(shade))
    for word, name, w, cell in (("PLAYERS", "players", 170, 3), ("BACK", "back", 120, 4)):
        for suffix, paint in (("", (250, 245, 225)), ("_active", (255, 225, 110)), ("_pressed", (200, 190, 170))):
            png(os.path.join(pics, "button_%s%s.png" % (name, suffix)), w, 44, painted_board(word, w, 44, cell, paint))
def ispy_pictures(pics):
    # The kitchen level's items: a table and a wall clock with its hand (the
    # hand turns with the clock), and the findable cup (with the soft shadow
    # painted under it) and apple.
    items = os.path.join(pics, "..", "textures", "ISpy")
    os.makedirs(items, exist_ok=True)
    def table(x, y):
        if y < 30:
            return (150, 95, 50, 255)
        leg = x < 24 or x >= 456
        return (120, 75, 40, 255) if leg else (0, 0, 0, 0)
    png(os.path.join(items, "kitchen_table.png"), 480, 180, table)
    def clock(x, y):
        r = math.hypot(x - 39.5, y - 39.5)
        if r > 40:
            return (0, 0, 0, 0)
        return (60, 50, 40, 255) if r > 35 else (245, 240, 225, 255)
    png(os.path.join(items, "clock.png"), 80, 80, clock)
    png(os.path.join(items, "clock_hand.png"), 6, 30, lambda x, y: (30, 30, 30, 255))
    def cup(x, y):
        body = 6 <= x < 38 and 4 <= y < 40 and (y < 26 or math.hypot(x - 22, y - 26) < 16)
        handle = 38 <= x < 50 and 12 <= y < 32 and abs(math.hypot(x - 40, y - 22) - 8) < 3
        return (70, 120, 200, 255) if body or handle else (0, 0, 0, 0)
    png(os.path.join(items, "cup.png"), 50, 42, cup)
    def cup_shade(x, y):
        r = math.hypot((x - 29.5) / 30.0, (y - 7.5) / 8.0)
        return (0, 0, 0, int(120 * (1 - r))) if r < 1 else (0, 0, 0, 0)
    png(os.path.join(items, "cup_shade.png"), 60, 16, cup_shade)
    def apple(x, y):
        if 16 <= x < 20 and y < 6:
            return (90, 60, 30, 255)
        return (200, 40, 40, 255) if math.hypot(x - 17.5, y - 22.5) < 17 else (0, 0, 0, 0)
    png(os.path.join(items, "apple.png"), 36, 40, apple)

def kitchen_pictures(pics):
    # The kitchen's living things: a window whose light rays (pics) fall
    # across the room over the mask where dust motes glitter, a dot of dust,
    # the clock's three hands and their cap (pics), a pot plant that sways,
    # a tablecloth that bends under the mouse, a tap over a sink, and a
    # globe on its stand with its map and glass shine.
    items = os.path.join(pics, "..", "textures", "ISpy")
    os.makedirs(items, exist_ok=True)
    def window(x, y):
        if x < 6 or x >= 144 or y < 6 or y >= 174 or 71 <= x < 79 or 86 <= y < 94:
            return (235, 230, 215, 255)
        sky = 1.0 - y / 180.0
        return (int(150 + 70 * sky), int(190 + 50 * sky), 250, 255)
    png(os.path.join(items, "kitchen_window.png"), 150, 180, window)
    def ray(x, y):
        # A beam bright at its source, fading along its length and soft across it.
        across = math.exp(-((y - 15.5) / 7.0) ** 2)
        along = (1.0 - x / 512.0) ** 0.7
        return (255, 250, 225, int(255 * across * along))
    png(os.path.join(pics, "light_ray.png"), 512, 32, ray)
    # The mask is board sized from the board's lower-left corner: opaque in
    # the band the rays light, from the window down towards the table.
    mw, mh = 820, 620
    def beam(x, yTop):
        y = mh - 1 - yTop
        dx, dy = x - 150.0, y - 470.0
        along = dx * 0.951 - dy * 0.309
        across = dx * 0.309 + dy * 0.951
        inside = 0 <= along <= 500 and abs(across) < 60 + along * 0.12
        return (255, 255, 255, 255) if inside else (0, 0, 0, 0)
    png(os.path.join(items, "LightMask1.png"), mw, mh, beam)
    png(os.path.join(items, "DustLight.png"), 32, 32, soft_dot(32, (255, 250, 220), 1.2))
    for name, w, h, rgb in (("clock_hour", 6, 24, (40, 30, 25)), ("clock_minute", 4, 33, (40, 30, 25)),
                            ("clock_second", 2, 36, (190, 40, 30))):
        png(os.path.join(items, name + ".png"), w, h, lambda x, y, rgb=rgb: rgb + (255,))
    def cap(x, y):
        r = math.hypot(x - 4.5, y - 4.5)
        return (50, 40, 30, 255) if r < 4 else (0, 0, 0, 0)
    png(os.path.join(pics, "clock_center.png"), 10, 10, cap)
    def plant(x, y):
        # 80 x 130: a clay pot with leaves fanning up from it.
        if y >= 95:
            half = 22 + (130 - y) * 0.15
            return (180, 90, 50, 255) if abs(x - 39.5) < half else (0, 0, 0, 0)
        for k in range(7):
            a = -1.2 + k * 0.4
            lx, ly = 39.5 + math.sin(a) * (95 - y) * 0.5, y
            r = math.hypot((x - lx) / 6.0, 0)
            if r < 1 and y > 8 + abs(k - 3) * 10:
                shade = 0.8 + 0.2 * ((k % 2) == 0)
                return (int(50 * shade), int(150 * shade), int(60 * shade), 255)
        return (0, 0, 0, 0)
    png(os.path.join(items, "kitchen_plant.png"), 80, 130, plant)
    def cloth(x, y):
        # 480 x 60: a checked cloth with a scalloped hem.
        if y > 50 + 6 * math.sin(x * 0.2):
            return (0, 0, 0, 0)
        check = ((x // 20) + (y // 20)) % 2 == 0
        return (200, 50, 50, 255) if check else (245, 240, 230, 255)
    png(os.path.join(items, "tablecloth.png"), 480, 60, cloth)
    def tap(x, y):
        # 60 x 70: a tap on the wall, its spout ending at the lower left.
        if 40 <= x < 54 and y < 70:
            return (170, 175, 185, 255)
        if 6 <= x < 54 and 14 <= y < 24:
            return (190, 195, 205, 255)
        if 6 <= x < 16 and 24 <= y < 40:
            return (170, 175, 185, 255)
        if 32 <= x < 58 and 2 <= y < 10:
            return (200, 60, 60, 255)
        return (0, 0, 0, 0)
    png(os.path.join(items, "kitchen_tap.png"), 60, 70, tap)
    def sink(x, y):
        # 120 x 200: a cupboard with a basin in its top.
        if y < 24:
            return (200, 205, 215, 255) if 8 <= x < 112 else (0, 0, 0, 0)
        if 4 <= x < 116:
            edge = x < 8 or x >= 112 or y >= 196 or abs(x - 60) < 2
            return (110, 80, 50, 255) if edge else (170, 125, 80, 255)
        return (0, 0, 0, 0)
    png(os.path.join(items, "kitchen_sink.png"), 120, 200, sink)
    def stand(x, y):
        # 90 x 120: a wooden stand and the globe's brass ring; the sphere is
        # drawn over it about (45, 70) from the bottom.
        r = math.hypot(x - 44.5, y - 49.5)
        if 42 <= r < 46 and y < 90:
            return (190, 150, 60, 255)
        if r < 40:
            # Under the sphere, so a click on the globe finds it.
            return (30, 50, 90, 255)
        if 41 <= x < 49 and 94 <= y < 110:
            return (120, 80, 40, 255)
        if 20 <= x < 70 and 110 <= y < 120:
            return (110, 70, 35, 255)
        return (0, 0, 0, 0)
    png(os.path.join(items, "globe_stand.png"), 90, 120, stand)
    def earth(x, y):
        # 256 x 128: seas with a few round lands, a map to wrap round the sphere.
        lands = ((40, 40, 22), (90, 70, 30), (150, 45, 20), (200, 80, 26), (120, 105, 14), (230, 30, 12))
        for lx, ly, r in lands:
            if math.hypot(x - lx, (y - ly) * 1.3) < r + 4 * math.sin(x * 0.3 + y * 0.2):
                return (70, 150, 60, 255)
        if y < 8 or y >= 120:
            return (235, 240, 245, 255)
        return (40, 90, 190, 255)
    png(os.path.join(items, "globe_map.png"), 256, 128, earth)
    def shine(x, y):
        r = math.hypot(x - 34.5, y - 38.5)
        return (255, 255, 255, int(110 * (1 - r / 12.0))) if r < 12 else (0, 0, 0, 0)
    png(os.path.join(items, "globe_shine.png"), 90, 120, shine)

def kitchen_toy_pictures(pics):
    # The kitchen's things that move under the mouse: a toy car and its
    # aerial, a rolling pin with its two handles, a balloon and the knot of
    # its cord, a ladle on a hook, a lantern with its glow and flame, a wall
    # telephone and its receiver, a washing machine, a fan and its blades,
    # a compass and its needle, and a pump with its handle.
    items = os.path.join(pics, "..", "textures", "ISpy")
    os.makedirs(items, exist_ok=True)
    clear = (0, 0, 0, 0)
    def car(x, y):
        # 70 x 40: a red body with a blue window over two black wheels.
        if math.hypot(x - 15.5, y - 31.5) < 8 or math.hypot(x - 54.5, y - 31.5) < 8:
            return (30, 30, 30, 255)
        if 16 <= y < 30 and 2 <= x < 68:
            return (210, 40, 40, 255)
        if 4 <= y < 16 and 16 <= x < 54:
            return (120, 180, 230, 255) if 20 <= x < 50 and y >= 7 else (210, 40, 40, 255)
        return clear
    png(os.path.join(items, "toy_car.png"), 70, 40, car)
    png(os.path.join(items, "toy_car_aerial.png"), 4, 24, lambda x, y: (230, 200, 60, 255) if y < 5 else (60, 60, 60, 255))
    def pin(x, y):
        # 110 x 24: the wooden roll; the handles are drawn over its ends.
        if 18 <= x < 92 and 2 <= y < 22:
            shade = 1.0 - abs(y - 11.5) / 30.0
            return (int(215 * shade), int(170 * shade), int(110 * shade), 255)
        return clear
    png(os.path.join(items, "rolling_pin.png"), 110, 24, pin)
    def handle(x, y):
        # 18 x 18: a round handle end with a groove, so its turn shows.
        r = math.hypot(x - 8.5, y - 8.5)
        if r >= 9:
            return clear
        if abs(x - 8.5) < 1.5 and y < 8:
            return (110, 70, 35, 255)
        return (180, 130, 70, 255)
    png(os.path.join(items, "rolling_pin_handle.png"), 18, 18, handle)
    def balloon(x, y):
        # 44 x 56: a round balloon with a shine and its knot at the bottom.
        if math.hypot((x - 21.5) / 21.0, (y - 23.5) / 23.0) < 1:
            shine = math.hypot(x - 13.5, y - 13.5) < 5
            return (255, 200, 220, 255) if shine else (230, 70, 120, 255)
        if 47 <= y < 52 and abs(x - 21.5) < 52 - y:
            return (200, 50, 100, 255)
        return clear
    png(os.path.join(items, "kitchen_balloon.png"), 44, 56, balloon)
    png(os.path.join(items, "balloon_knot.png"), 6, 6, lambda x, y: (200, 50, 100, 255))
    def ladle(x, y):
        # 36 x 100: a hook ring at the top, a long handle, a bowl at the bottom.
        if abs(math.hypot(x - 17.5, y - 6.5) - 5) < 1.6:
            return (90, 90, 95, 255)
        if 15 <= x < 21 and 11 <= y < 74:
            return (185, 185, 195, 255)
        if y >= 70 and math.hypot((x - 17.5) / 17.0, (y - 82.5) / 16.0) < 1:
            return (160, 160, 170, 255)
        return clear
    png(os.path.join(items, "ladle.png"), 36, 100, ladle)
    def lantern(x, y):
        # 44 x 70: a ring, a cap, a glass box with a frame and a base.
        if abs(math.hypot(x - 21.5, y - 5.5) - 4) < 1.4:
            return (40, 40, 40, 255)
        if 10 <= y < 18 and abs(x - 21.5) < 6 + (y - 10):
            return (50, 50, 55, 255)
        if 18 <= y < 60 and 6 <= x < 38:
            frame = x < 9 or x >= 35 or y < 21 or y >= 57
            return (50, 50, 55, 255) if frame else (255, 240, 200, 70)
        if 60 <= y < 68 and 4 <= x < 40:
            return (50, 50, 55, 255)
        return clear
    png(os.path.join(items, "lantern.png"), 44, 70, lantern)
    def glow(x, y):
        r = math.hypot((x - 21.5) / 22.0, (y - 38.5) / 30.0)
        return (255, 210, 120, int(150 * (1 - r) ** 1.5)) if r < 1 else clear
    png(os.path.join(items, "lantern_light.png"), 44, 70, glow)
    def flame(x, y):
        # 10 x 18: a drop of flame, its foot at the bottom.
        t = y / 17.0
        if abs(x - 4.5) < 4.5 * math.sin(math.pi * min(1.0, t * 1.1)) ** 0.7:
            return (255, int(140 + 100 * t), 40, 255)
        return clear
    png(os.path.join(items, "lantern_flame.png"), 10, 18, flame)
    def phone(x, y):
        # 56 x 80: a wall box with a round dial; the receiver hangs at its left.
        if 10 <= x < 56 and y < 80:
            if math.hypot(x - 33.5, y - 46.5) < 14:
                ring = math.hypot(x - 33.5, y - 46.5) > 10
                return (235, 235, 225, 255) if ring else (40, 40, 40, 255)
            return (60, 110, 80, 255)
        return clear
    png(os.path.join(items, "wall_phone.png"), 56, 80, phone)
    def receiver(x, y):
        # 14 x 64: two cups joined by a grip.
        if y < 14 or y >= 50:
            return (30, 30, 30, 255)
        return (30, 30, 30, 255) if 3 <= x < 11 else clear
    png(os.path.join(items, "wall_phone_part.png"), 14, 64, receiver)
    def washer(x, y):
        # 96 x 110: a white body, a panel with knobs, a round glass door.
        r = math.hypot(x - 47.5, y - 64.5)
        if r < 30:
            if r > 26:
                return (150, 150, 160, 255)
            swirl = math.sin(math.atan2(y - 64.5, x - 47.5) * 3 + r * 0.3) > 0.2
            return (90, 140, 200, 255) if swirl else (150, 190, 230, 255)
        if y < 20:
            if math.hypot(x - 16.5, y - 10.5) < 5 or math.hypot(x - 30.5, y - 10.5) < 5:
                return (120, 120, 130, 255)
            return (215, 215, 220, 255)
        return (240, 240, 240, 255)
    png(os.path.join(items, "washing_machine.png"), 96, 110, washer)
    def fan(x, y):
        # 60 x 90: a round grille over a neck and a foot; the hub is (30, 30).
        r = math.hypot(x - 29.5, y - 29.5)
        if 27 <= r < 30:
            return (80, 80, 90, 255)
        if 27 <= x < 33 and 59 <= y < 82:
            return (80, 80, 90, 255)
        if 10 <= x < 50 and 82 <= y < 90:
            return (60, 60, 70, 255)
        return clear
    png(os.path.join(items, "kitchen_fan.png"), 60, 90, fan)
    def blades(x, y):
        # 52 x 52: three blades round a hub.
        dx, dy = x - 25.5, y - 25.5
        r = math.hypot(dx, dy)
        if r < 5:
            return (50, 50, 60, 255)
        if r < 25:
            a = (math.atan2(dy, dx) * 3) % (2 * math.pi)
            if a < 1.2:
                return (120, 170, 220, 255)
        return clear
    png(os.path.join(items, "kitchen_fan_blades.png"), 52, 52, blades)
    def compass(x, y):
        # 48 x 48: a brass case, a pale face and four marks.
        r = math.hypot(x - 23.5, y - 23.5)
        if r >= 24:
            return clear
        if r >= 20:
            return (190, 150, 60, 255)
        if r >= 16 and (abs(x - 23.5) < 1.5 or abs(y - 23.5) < 1.5):
            return (60, 50, 40, 255)
        return (245, 240, 220, 255)
    png(os.path.join(items, "compass.png"), 48, 48, compass)
    def needle(x, y):
        # 6 x 32: red half and dark half.
        return (200, 40, 40, 255) if y < 16 else (50, 50, 60, 255)
    png(os.path.join(items, "compass_needle.png"), 6, 32, needle)
    def pump(x, y):
        # 50 x 90: a green barrel with a spout; its handle slides in the top.
        if 12 <= x < 38 and 12 <= y < 90:
            return (60, 130, 80, 255) if not 40 <= y < 44 else (40, 90, 55, 255)
        if 38 <= x < 50 and 30 <= y < 36:
            return (60, 130, 80, 255)
        return clear
    png(os.path.join(items, "kitchen_pump.png"), 50, 90, pump)
    def pump_handle(x, y):
        # 30 x 24: a grip on a rod.
        if y < 6:
            return (150, 100, 50, 255)
        return (110, 110, 120, 255) if 12 <= x < 18 else clear
    png(os.path.join(items, "kitchen_pump_part.png"), 30, 24, pump_handle)

def kitchen_box_pictures(pics):
    # The kitchen's things that open: a cupboard (its body with two shelves,
    # its closed doors, and the doors swung open, wider than the body), the
    # jam jar on its shelf, the table's drawer shut and pulled out with
    # spoons in it, a tin whose lid lifts off, and two butterflies: one
    # wing of each (the body is at the left edge; the figure mirrors it)
    # and the soft shadow both cast.
    items = os.path.join(pics, "..", "textures", "ISpy")
    os.makedirs(items, exist_ok=True)
    wood, dark_wood, light_wood = (150, 100, 55), (70, 45, 25), (175, 125, 70)
    def cupboard(x, y):
        if x < 8 or x >= 142 or y < 10 or y >= 222:
            return wood + (255,)
        if 80 <= y < 86 or 150 <= y < 156:
            return light_wood + (255,)
        return dark_wood + (255,)
    png(os.path.join(items, "kitchen_cupboard.png"), 150, 230, cupboard)
    def door_panel(u, v, w, h):
        # A door of w x h at its own (u, v): a raised panel inside a frame.
        inset = 10 <= u < w - 10 and 12 <= v < h - 12
        edge = inset and (u < 12 or u >= w - 12 or v < 14 or v >= h - 14)
        shade = 0.8 if edge else (1.0 if inset else 0.9)
        return tuple(int(c * shade) for c in light_wood) + (255,)
    def doors(x, y):
        if x < 8 or x >= 142 or y < 10 or y >= 222:
            return (0, 0, 0, 0)
        right = x >= 75
        u, v = (x - 75, y - 10) if right else (x - 8, y - 10)
        knob = math.hypot(u - (6 if right else 60), v - 106) < 4
        if knob:
            return (200, 170, 80, 255)
        if x in (74, 75):
            return (60, 40, 20, 255)
        return door_panel(u, v, 67, 212)
    png(os.path.join(items, "cupboard_doors.png"), 150, 230, doors)
    def open_doors(x, y):
        # Each door turned out to its side: a narrow trapezoid, its hinge edge
        # against the body (x 30 and 180), its far edge shorter.
        for hinge, far in ((30, 0), (180, 210)):
            lo, hi = min(hinge, far), max(hinge, far)
            if lo <= x < hi:
                t = abs(x + 0.5 - hinge) / 30.0
                top, bottom = 10 + 12 * t, 222 - 12 * t
                if top <= y < bottom:
                    shade = 0.65 + 0.25 * (1 - t)
                    return tuple(int(c * shade) for c in light_wood) + (255,)
        return (0, 0, 0, 0)
    png(os.path.join(items, "cupboard_doors_open.png"), 210, 230, open_doors)
    def jam(x, y):
        if y < 7:
            return (200, 50, 50, 255) if 5 <= x < 29 else (0, 0, 0, 0)
        if 2 <= x < 32 and y < 44:
            if 18 <= y < 30 and 6 <= x < 28:
                return (245, 235, 200, 255)
            return (150, 30, 60, 235)
        return (0, 0, 0, 0)
    png(os.path.join(items, "kitchen_jar.png"), 34, 44, jam)
    def drawer(x, y):
        if math.hypot(x - 49.5, y - 11) < 3.5:
            return (200, 170, 80, 255)
        edge = x < 2 or x >= 98 or y < 2 or y >= 20
        return tuple(int(c * (0.75 if edge else 1.0)) for c in wood) + (255,)
    png(os.path.join(items, "table_drawer.png"), 100, 22, drawer)
    def drawer_open(x, y):
        # 110 x 40: the inside of the drawer with two spoons, the front below.
        if y >= 18:
            return drawer(min(max(x - 5, 0), 99), y - 18)
        if x < 5 or x >= 105:
            return (0, 0, 0, 0)
        for sx in (30, 62):
            if math.hypot(x - sx, (y - 7) * 1.6) < 6 or (abs(x - sx - 14 - (y - 7) * 0.3) < 2 and 4 <= y < 16):
                return (200, 205, 215, 255)
        return dark_wood + (255,)
    png(os.path.join(items, "table_drawer_open.png"), 110, 40, drawer_open)
    def tin(x, y):
        band = 14 <= y < 20
        return ((90, 120, 160, 255) if band else (60, 80, 120, 255)) if 2 <= x < 58 else (0, 0, 0, 0)
    png(os.path.join(items, "tin_box.png"), 60, 36, tin)
    def tin_lid(x, y):
        if y < 4 and not 26 <= x < 40:
            return (0, 0, 0, 0)
        return (110, 140, 185, 255) if y < 4 or 1 <= y < 13 else (0, 0, 0, 0)
    png(os.path.join(items, "tin_lid.png"), 66, 14, tin_lid)
    def wing_reach(x, y):
        # Below 1 inside a wing: the forewing tilted up and out, the smaller
        # hindwing under it.
        a = math.radians(25)
        fx, fy = x - 11.0, y - 12.0
        u, v = fx * math.cos(a) - fy * math.sin(a), fx * math.sin(a) + fy * math.cos(a)
        return min(math.hypot(u / 15.0, v / 9.5), math.hypot((x - 7.0) / 10.5, (y - 26.0) / 8.5))
    spots = ((22, 3), (25, 8), (14, 31), (9, 33))
    def wing(rgb):
        # 28 x 36: black rimmed with white spots on the rim, dark veins
        # fanning out from the body.
        def pixel(x, y):
            r = wing_reach(x + 0.5, y + 0.5)
            if r >= 1.0:
                return (0, 0, 0, 0)
            if r > 0.78:
                spot = any(math.hypot(x - sx, y - sy) < 1.6 for sx, sy in spots)
                return (250, 250, 245, 255) if spot else (25, 20, 20, 255)
            for angle in (-60, -30, 0, 30):
                t = math.radians(angle)
                along = (x + 0.5) * math.cos(t) + (y + 0.5 - 19.0) * math.sin(t)
                across = -(x + 0.5) * math.sin(t) + (y + 0.5 - 19.0) * math.cos(t)
                if along > 3 and abs(across) < 0.6:
                    return (40, 25, 15, 255)
            return rgb + (255,)
        return pixel
    png(os.path.join(items, "butterfly_wing.png"), 28, 36, wing((235, 140, 30)))
    png(os.path.join(items, "butterfly_wing_blue.png"), 28, 36, wing((80, 140, 230)))
    def wing_shadow(x, y):
        r = wing_reach(x + 0.5, y + 0.5)
        return (0, 0, 0, int(150 * (1.0 - r))) if r < 1.0 else (0, 0, 0, 0)
    png(os.path.join(items, "butterfly_shadow.png"), 28, 36, wing_shadow)

def design_lock(x, y):
    # 66 x 70: a padlock hanging from the point 33, 51 up from its bottom
    # (row 19 from the top): a grey shackle, a brass body and a keyhole.
    r = math.hypot(x - 32.5, y - 30.5)
    if y < 32 and 11 < r < 17:
        return (150, 150, 160, 255)
    if 12 <= x < 54 and 30 <= y < 66:
        if math.hypot(x - 32.5, y - 44) < 4 or (31 <= x < 35 and 44 <= y < 56):
            return (40, 30, 20, 255)
        shade = 1.0 - 0.3 * (y - 30) / 36.0
        return (int(220 * shade), int(175 * shade), int(60 * shade), 255)
    return (0, 0, 0, 0)

def design_nail(x, y):
    # 12 x 14: the nail head the padlock hangs on.
    r = math.hypot(x - 5.5, y - 6.5)
    if r > 5.5:
        return (0, 0, 0, 0)
    return (90, 90, 95, 255) if r > 3.5 else (190, 190, 200, 255)

def money_space(x, y):
    # 220 x 40: the plate behind the money counter, shown only as its shine.
    dx, dy = max(abs(x - 109.5) - 90, 0), max(abs(y - 19.5) - 0, 0)
    if math.hypot(dx, dy) > 19.5:
        return (0, 0, 0, 0)
    return (255, 245, 200, 200)

def banner_picture(word, sky, field):
    # 220 x 100: a landscape with the word painted over it.
    on = lettering(word, 4, (220 - len(word) * 24 + 4) // 2, 20)
    def pixel(x, y):
        if on(x, y):
            return (255, 250, 235, 255)
        if y > 62 + 6 * math.sin(x * 0.05):
            return field + (255,)
        return sky + (255,)
    return pixel

def banner_frame(x, y):
    # 236 x 116: a wooden frame whose opening fits the 220 x 100 pictures.
    if 8 <= x < 228 and 8 <= y < 108:
        return (0, 0, 0, 0)
    grain = 0.85 + 0.15 * math.sin(x * 0.3 + y * 0.2)
    return (int(160 * grain), int(110 * grain), int(60 * grain), 255)

def rounded_box(w, h, radius, fill, edge, alpha=255):
    # A w x h plate with rounded corners and a darker two-pixel rim.
    def pixel(x, y):
        dx = max(radius - x - 0.5, x + 0.5 - (w - radius), 0)
        dy = max(radius - y - 0.5, y + 0.5 - (h - radius), 0)
        r = math.hypot(dx, dy)
        if r > radius:
            return (0, 0, 0, 0)
        inner = min(x, y, w - 1 - x, h - 1 - y)
        return (edge + (alpha,)) if inner < 2 or r > radius - 2 else (fill + (alpha,))
    return pixel

def worded_button(w, h, word, fill, edge, ink):
    # A rounded button with its word centred.
    box = rounded_box(w, h, 10, fill, edge)
    on = lettering(word, 3, (w - len(word) * 18 + 3) // 2, (h - 15) // 2)
    def pixel(x, y):
        c = box(x, y)
        return (ink + (255,)) if c[3] and on(x, y) else c
    return pixel

def arrow_button(w, h, left, fill, edge):
    # A round button with a triangle pointing left or right.
    box = rounded_box(w, h, h // 2, fill, edge)
    def pixel(x, y):
        c = box(x, y)
        # The triangle's tip is where fx is smallest: at the left edge for a
        # left arrow.
        fx = x if left else (w - 1 - x)
        if c[3] and abs(y - h / 2.0) < (fx - w * 0.3) * 0.8 and fx < w * 0.7:
            return (255, 250, 230, 255)
        return c
    return pixel

def tick_mark(x, y):
    # 88 x 74: a green tick over a bought slot.
    d1 = abs((y - 52) + (x - 30) * 1.0) / 1.4 if 18 <= x <= 40 else 99
    d2 = abs((y - 52) - (x - 40) * 0.9) / 1.35 if 38 <= x <= 72 else 99
    if min(d1, d2) < 5:
        return (60, 170, 60, 255)
    return (0, 0, 0, 0)

def price_coin(x, y):
    # 30 x 34: the coin beside a price, with a clear margin on its right:
    # the shop writes the price over the picture's last few pixels. As tall
    # as the price's figures, so that the room a tooltip keeps for its price
    # line (the picture's height) holds them under the text; the coin
    # stands in the middle, level with the figures.
    r = math.hypot(x - 11.5, y - 16.5)
    if r > 11.5:
        return (0, 0, 0, 0)
    return (200, 150, 30, 255) if r > 9 else (250, 210, 70, 255)

def shop_frame_pictures(pics):
    # The shop's slots, panels and buttons over the scene.
    png(os.path.join(pics, "shop_cell.png"), 88, 74, rounded_box(88, 74, 12, (246, 232, 196), (150, 110, 60)))
    png(os.path.join(pics, "shop_shadow_slot.png"), 88, 74, rounded_box(88, 74, 12, (60, 50, 40), (60, 50, 40), 150))
    png(os.path.join(pics, "shop_shadow_design_slot.png"), 88, 74,
        rounded_box(88, 74, 12, (40, 40, 60), (40, 40, 60), 150))
    png(os.path.join(pics, "shop_slot_tick.png"), 88, 74, tick_mark)
    png(os.path.join(pics, "shop_tooltip_money.png"), 30, 34, price_coin)
    png(os.path.join(pics, "shop_tooltip_frame.png"), 48, 48, rounded_box(48, 48, 12, (255, 248, 225), (150, 110, 60)))
    # A slot's tooltip: its frame keeps 70 rows at the top for the price.
    png(os.path.join(pics, "shop_slot_tooltip.png"), 64, 128, rounded_box(64, 128, 14, (255, 248, 225), (150, 110, 60)))
    # The tooltip's tails: a triangle pointing down, up or right.
    tail = lambda inside: lambda x, y: (255, 248, 225, 255) if inside(x, y) else (0, 0, 0, 0)
    png(os.path.join(pics, "shop_tail_bottom.png"), 20, 12, tail(lambda x, y: abs(x - 9.5) < 10 - y * 0.83))
    png(os.path.join(pics, "shop_tail_top.png"), 20, 12, tail(lambda x, y: abs(x - 9.5) < (y + 1) * 0.83))
    png(os.path.join(pics, "shop_tail_right.png"), 12, 20, tail(lambda x, y: abs(y - 9.5) < 10 - x * 0.83))
    png(os.path.join(pics, "shop_panel.png"), 440, 92, rounded_box(440, 92, 18, (140, 95, 50), (90, 60, 30)))
    png(os.path.join(pics, "shop_design_panel.png"), 600, 110, rounded_box(600, 110, 18, (120, 85, 60), (80, 55, 35)))
    png(os.path.join(pics, "shop_counter_panel.png"), 300, 44, rounded_box(300, 44, 14, (110, 75, 40), (70, 45, 25)))
    for state, fill in (("normal", (90, 150, 60)), ("active", (120, 185, 80)), ("pressed", (70, 120, 45))):
        png(os.path.join(pics, "shop_start_%s.png" % state), 150, 50,
            worded_button(150, 50, "PLAY", fill, (40, 80, 30), (255, 250, 230)))
        png(os.path.join(pics, "shop_design_%s.png" % state), 150, 40,
            worded_button(150, 40, "DESIGN", fill, (40, 80, 30), (255, 250, 230)))
        png(os.path.join(pics, "shop_back_%s.png" % state), 120, 40,
            worded_button(120, 40, "BACK", fill, (40, 80, 30), (255, 250, 230)))
    for state, fill in (("normal", (170, 120, 60)), ("active", (205, 150, 80)), ("pressed", (140, 95, 45)),
                        ("disable", (120, 110, 100))):
        png(os.path.join(pics, "shop_left_%s.png" % state), 36, 36, arrow_button(36, 36, True, fill, (80, 55, 30)))
        png(os.path.join(pics, "shop_right_%s.png" % state), 36, 36, arrow_button(36, 36, False, fill, (80, 55, 30)))
    png(os.path.join(pics, "shop_slider_thumb.png"), 20, 20, rounded_box(20, 20, 10, (250, 220, 120), (150, 110, 40)))
    png(os.path.join(pics, "shop_slider_line.png"), 380, 6, rounded_box(380, 6, 3, (80, 60, 40), (60, 45, 30)))

def shop_menu_pictures(pics):
    # The main menu's panels and the shop's top panel: worded buttons in
    # three states, the greeting board, the story's board and the end board.
    green = (("normal", (90, 150, 60)), ("active", (120, 185, 80)), ("pressed", (70, 120, 45)))
    brown = (("normal", (170, 120, 60)), ("active", (205, 150, 80)), ("pressed", (140, 95, 45)))
    for state, fill in green:
        png(os.path.join(pics, "menu_play_%s.png" % state), 180, 60,
            worded_button(180, 60, "PLAY", fill, (40, 80, 30), (255, 250, 230)))
        png(os.path.join(pics, "shop_finish_done_%s.png" % state), 120, 40,
            worded_button(120, 40, "DONE", fill, (40, 80, 30), (255, 250, 230)))
    for state, fill in brown:
        png(os.path.join(pics, "menu_demos_%s.png" % state), 150, 44,
            worded_button(150, 44, "DEMOS", fill, (80, 55, 30), (255, 250, 230)))
        png(os.path.join(pics, "menu_options_%s.png" % state), 150, 44,
            worded_button(150, 44, "OPTIONS", fill, (80, 55, 30), (255, 250, 230)))
        png(os.path.join(pics, "menu_moregames_%s.png" % state), 200, 44,
            worded_button(200, 44, "MORE GAMES", fill, (80, 55, 30), (255, 250, 230)))
        # The collector's edition's button to the extras menu.
        png(os.path.join(pics, "menu_extras_%s.png" % state), 150, 44,
            worded_button(150, 44, "EXTRAS", fill, (80, 55, 30), (255, 250, 230)))
        for word in ("MENU", "HINT", "LOOK"):
            png(os.path.join(pics, "shop_top_%s_%s.png" % (word.lower(), state)), 110, 40,
                worded_button(110, 40, word, fill, (80, 55, 30), (255, 250, 230)))
    png(os.path.join(pics, "menu_welcome.png"), 300, 60, painted_board("WELCOME", 300, 60, 4, (250, 235, 190)))
    png(os.path.join(pics, "shop_story_board.png"), 200, 50, painted_board("STORY", 200, 50, 4, (250, 235, 190)))
    png(os.path.join(pics, "shop_finish_board.png"), 420, 120, painted_board("THE END", 420, 120, 7, (250, 235, 190)))

def shop_pictures(pics):
    png(os.path.join(pics, "design_lock.png"), 66, 70, design_lock)
    png(os.path.join(pics, "design_lock_nail.png"), 12, 14, design_nail)
    png(os.path.join(pics, "money_space.png"), 220, 40, money_space)
    png(os.path.join(pics, "banner_orchard.png"), 220, 100, banner_picture("ORCHARD", (130, 190, 235), (90, 160, 70)))
    png(os.path.join(pics, "banner_market.png"), 220, 100, banner_picture("MARKET", (240, 190, 120), (170, 120, 60)))
    png(os.path.join(pics, "banner_frame.png"), 236, 116, banner_frame)

def bird_pictures(pics):
    # The garden's bird (number 1) in parts: a brown body seen from above for
    # flight, wings of two segments, the perched bird without its head, the
    # head turned to the viewer and in profile (beak to the left), its
    # shadow, the letter it carries, and the big tree's crown it sits in.
    def ellipse(w, h, rgb, cx=None, cy=None):
        cx = (w - 1) / 2.0 if cx is None else cx
        cy = (h - 1) / 2.0 if cy is None else cy
        def pixel(x, y):
            r = ((x - cx) / (w / 2.0)) ** 2 + ((y - cy) / (h / 2.0)) ** 2
            return rgb + (255,) if r <= 1.0 else (0, 0, 0, 0)
        return pixel
    brown, dark, breast = (140, 90, 50), (90, 55, 30), (225, 160, 110)
    png(os.path.join(pics, "bird_body.png"), 12, 26, ellipse(12, 26, brown))
    def wing(w, h, rgb):
        # Broad at its root (the left edge), narrowing to a rounded tip.
        def pixel(x, y):
            half = h / 2.0 * (1.0 - 0.6 * x / w)
            return rgb + (255,) if abs(y + 0.5 - h / 2.0) <= half else (0, 0, 0, 0)
        return pixel
    png(os.path.join(pics, "bird_wing.png"), 14, 12, wing(14, 12, brown))
    png(os.path.join(pics, "bird_wing_tip.png"), 12, 8, wing(12, 8, dark))
    def stand(x, y):
        # A round body with a pale breast and a tail to the right.
        if 14 <= x <= 23 and 5 <= y <= 9 + (x - 14) // 3:
            return dark + (255,)
        r = ((x - 9.5) / 9.0) ** 2 + ((y - 9.5) / 7.0) ** 2
        if r > 1.0:
            return (0, 0, 0, 0)
        return breast + (255,) if x < 9 and y > 8 else brown + (255,)
    png(os.path.join(pics, "bird_stand.png"), 24, 18, stand)
    def head(profile):
        def pixel(x, y):
            if profile and x <= 2 and 4 <= y <= 6:
                return (230, 170, 40, 255)  # the beak
            r = ((x - 6.5) / 5.0) ** 2 + ((y - 5.0) / 5.0) ** 2
            if r > 1.0:
                return (0, 0, 0, 0)
            eye = (x, y) in ((4, 4), (5, 4)) if profile else (x, y) in ((4, 4), (9, 4))
            return (20, 20, 20, 255) if eye else brown + (255,)
        return pixel
    png(os.path.join(pics, "bird_head.png"), 12, 10, head(False))
    png(os.path.join(pics, "bird_head_left.png"), 12, 10, head(True))
    png(os.path.join(pics, "bird_shadow.png"), 20, 6,
        lambda x, y: (0, 0, 0, 90) if ((x - 9.5) / 10.0) ** 2 + ((y - 2.5) / 3.0) ** 2 <= 1.0 else (0, 0, 0, 0))
    def letter(x, y):
        # An envelope: its edge and the V of its flap.
        flap = abs(y - (7.5 - abs(x - 7.5)) * 0.8) < 0.7
        if x in (0, 15) or y in (0, 10) or flap:
            return (120, 100, 80, 255)
        return (250, 245, 230, 255)
    png(os.path.join(pics, "bird_message.png"), 16, 11, letter)
    def crown(x, y):
        # Overlapping leafy blobs over a short trunk at the bottom middle.
        if 120 <= x <= 140 and y >= 170:
            return (100, 70, 40, 255)
        blobs = ((130, 80, 70), (75, 110, 55), (185, 110, 55), (100, 45, 45), (165, 45, 45), (130, 140, 45))
        for bx, by, br in blobs:
            d = math.hypot(x - bx, y - by)
            if d < br:
                shade = 1.0 - 0.35 * d / br
                return (int(50 * shade), int(140 * shade), int(45 * shade), 255)
        return (0, 0, 0, 0)
    png(os.path.join(pics, "garden_tree.png"), 260, 200, crown)

def phone_body(broken):
    # 40 x 40: a red telephone base with a dial; the broken one is cracked
    # and greyed.
    def pixel(x, y):
        if not (4 <= x <= 35 and 2 <= y <= 26) or (y > 20 and (x < 8 or x > 31)):
            return (0, 0, 0, 0)
        if math.hypot(x - 19.5, y - 12.5) < 6:
            return (240, 235, 220, 255) if math.hypot(x - 19.5, y - 12.5) > 2 else (40, 40, 40, 255)
        if broken and abs(x - 12 - (y % 6)) < 1:
            return (30, 30, 30, 255)
        return (120, 110, 110, 255) if broken else (200, 40, 40, 255)
    return pixel

def gate_sheet(out):
    # Eleven 64 x 80 frames of a wooden gate swinging open, from shut at
    # frame 0 to turned edge-on at frame 10.
    def pixel(x, y):
        i, fx = divmod(x, 64)
        panel = int(56 * math.cos(i * math.pi / 20)) + 4
        if fx >= panel or y < 2 or y > 77:
            return (0, 0, 0, 0)
        if fx < 3 or fx > panel - 4 or y % 25 < 4:
            return (110, 70, 30, 255)
        return (170, 120, 60, 255) if fx % 8 else (130, 85, 40, 255)
    png(out + ".png", 11 * 64, 80, pixel)
    frames = ['  <frame x="%d" y="0" width="64" height="80" innerX="0" innerY="0"/>' % (i * 64) for i in range(11)]
    with open(out + ".xml", "w") as f:
        f.write('<Frames count="11" frameWidth="64" frameHeight="80">\n' + "\n".join(frames) + "\n</Frames>\n")

def rain_drop(x, y):
    # 256 x 64: a pale streak along the middle, drawn scaled and turned.
    d = abs(y - 31.5) / 32.0
    a = max(0.0, 1.0 - d * 4) * min(1.0, x / 64.0, (255 - x) / 32.0)
    return (210, 225, 255, int(220 * a))

def puddle(x, y):
    # 96 x 40: a flat oval of water, lighter towards the middle.
    r = math.hypot((x - 47.5) / 48.0, (y - 19.5) / 20.0)
    if r >= 1.0:
        return (0, 0, 0, 0)
    return (int(90 + 60 * (1 - r)), int(120 + 60 * (1 - r)), 200, 230)

def dog_meat(x, y):
    # 24 x 12: a bone.
    ends = [(3.5, 3), (3.5, 8.5), (20, 3), (20, 8.5)]
    if any(math.hypot(x - ex, y - ey) < 3.5 for ex, ey in ends) or (3 <= x <= 20 and 3 <= y <= 8):
        return (245, 240, 225, 255)
    return (0, 0, 0, 0)

def rain_streaks(pics):
    # 256 x 256, repeating both ways: thin pale streaks falling a little
    # to the left; the garden scrolls three layers of it over the rain.
    size = 256
    alpha = [[0.0] * size for _ in range(size)]
    state = [4711]
    def rnd():
        state[0] = (state[0] * 1103515245 + 12345) & 0x7fffffff
        return state[0] / float(0x7fffffff)
    for _ in range(90):
        x0, y0 = rnd() * size, rnd() * size
        length = 18 + rnd() * 30
        strength = 0.35 + 0.65 * rnd()
        steps = int(length * 4)
        for i in range(steps):
            t = i / float(steps)
            px = x0 - 0.1 * length * t
            py = y0 + length * t
            # Brightest at the head, fading along the tail.
            along = strength * (0.3 + 0.7 * t)
            for ox in (-1, 0, 1):
                cx = int(math.floor(px)) + ox
                across = max(0.0, 1.0 - abs(cx + 0.5 - px) / 1.2)
                a = along * across
                row, col = int(py) % size, cx % size
                if a > alpha[row][col]:
                    alpha[row][col] = a
    png(os.path.join(pics, "rain_streaks.png"), size, size,
        lambda x, y: (220, 230, 255, int(round(170 * alpha[y][x]))))

def fittings_pictures(pics):
    png(os.path.join(pics, "phone_body.png"), 40, 40, phone_body(False))
    png(os.path.join(pics, "phone_broken.png"), 40, 40, phone_body(True))
    gate_sheet(os.path.join(pics, "garden_gate"))
    png(os.path.join(pics, "rain_drop.png"), 256, 64, rain_drop)
    png(os.path.join(pics, "puddle.png"), 96, 40, puddle)
    png(os.path.join(pics, "dog_meat.png"), 24, 12, dog_meat)
def pantry_pictures(pics):
    # The pantry level: the shelf and the window's light are the level's own
    # loose pictures (listed in the level file), the pepper lies in the
    # level's folder unlisted, and the other items are board pictures.
    items = os.path.join(pics, "..", "textures", "ISpy")
    own = os.path.join(pics, "..", "levels", "Kitchen_2")
    os.makedirs(items, exist_ok=True)
    os.makedirs(own, exist_ok=True)
    def shelf(x, y):
        board = (y % 120) >= 108
        side = x < 12 or x >= 588
        return (135, 90, 50, 255) if board or side else (0, 0, 0, 0)
    png(os.path.join(own, "pantry_shelf.png"), 600, 360, shelf)
    def light(x, y):
        a = max(0.0, 1.0 - math.hypot((x - 63.5) / 64.0, (y - 63.5) / 64.0))
        return (255, 245, 200, int(110 * a))
    png(os.path.join(own, "window_light.png"), 128, 128, light)
    def pepper(x, y):
        if 14 <= x < 18 and y < 6:
            return (40, 120, 40, 255)
        return (210, 30, 20, 255) if math.hypot((x - 16) / 9.0, (y - 20) / 14.0) < 1 else (0, 0, 0, 0)
    png(os.path.join(own, "pepper.png"), 32, 36, pepper)
    def ellipse(w, h, fill):
        def pixel(x, y):
            inside = math.hypot((x - (w - 1) / 2.0) / (w / 2.0), (y - (h - 1) / 2.0) / (h / 2.0)) < 1
            return fill if inside else (0, 0, 0, 0)
        return pixel
    def jar(x, y):
        lid = y < 8 and 6 <= x < 34
        glass = y >= 8 and 2 <= x < 38
        return (200, 60, 50, 255) if lid else ((170, 210, 230, 200) if glass else (0, 0, 0, 0))
    png(os.path.join(items, "jar.png"), 40, 52, jar)
    png(os.path.join(items, "bread.png"), 60, 30, ellipse(60, 30, (205, 150, 80, 255)))
    # A wedge whose middle is cheese, not air: a click lands on the middle.
    def cheese(x, y):
        inside = y >= 20 - x // 3 and x < 50
        hole = math.hypot(x - 30, y - 22) < 4
        return (240, 200, 60, 255) if inside and not hole else (0, 0, 0, 0)
    png(os.path.join(items, "cheese.png"), 50, 32, cheese)
    # The first level's tutorial asks for the hat first.
    def hat(x, y):
        brim = y >= 22 and abs(x - 21.5) < 21
        crown = 6 <= y < 22 and abs(x - 21.5) < 13
        band = 16 <= y < 20 and abs(x - 21.5) < 13
        return (60, 60, 150, 255) if band else ((150, 40, 40, 255) if crown or brim else (0, 0, 0, 0))
    png(os.path.join(items, "hat.png"), 44, 30, hat)
    def carrot(x, y):
        if y < 8 and 6 <= x < 14:
            return (50, 140, 40, 255)
        return (240, 120, 30, 255) if y >= 8 and abs(x - 9.5) < (48 - y) / 4.0 else (0, 0, 0, 0)
    png(os.path.join(items, "carrot.png"), 20, 48, carrot)
    png(os.path.join(items, "egg.png"), 22, 28, ellipse(22, 28, (245, 235, 215, 255)))
    def pot(x, y):
        body = 4 <= x < 52 and 10 <= y < 40
        rim = y < 10 and x < 56 and y >= 6
        return (90, 90, 100, 255) if body or rim else (0, 0, 0, 0)
    png(os.path.join(items, "pot.png"), 56, 40, pot)
    def eye(x, y):
        r = math.hypot((x - 19.5) / 20.0, (y - 11.5) / 12.0)
        if r >= 1:
            return (0, 0, 0, 0)
        return (40, 90, 170, 255) if math.hypot(x - 19.5, y - 11.5) < 6 else (250, 250, 250, 255)
    png(os.path.join(items, "eye_hint.png"), 40, 24, eye)
    def camera(x, y):
        body = 2 <= x < 38 and 8 <= y < 30
        lens = math.hypot(x - 20, y - 19) < 7
        return (20, 20, 20, 255) if lens else ((70, 70, 80, 255) if body or (12 <= x < 24 and y >= 4) else (0, 0, 0, 0))
    png(os.path.join(items, "camera_hint.png"), 40, 30, camera)
    png(os.path.join(items, "coin.png"), 24, 24, ellipse(24, 24, (230, 190, 40, 255)))

def desk_pictures(pics):
    # The customer desk: the card behind every place, the counter drawn in
    # front of the customers, and a customer's heart.
    desk = os.path.join(pics, "..", "textures", "ISpy", "desk")
    os.makedirs(desk, exist_ok=True)
    # The card is wide enough for the longest wish ("Rolling pin") to keep
    # clear of its rim on the right and of the face on the left.
    def card(x, y):
        edge = x < 3 or y < 3 or x >= 193 or y >= 107
        return (120, 90, 60, 255) if edge else (235, 220, 190, 235)
    png(os.path.join(desk, "customer_card.png"), 196, 110, card)
    # The counter is high enough for the level's money, written on it, to
    # stand on the wood.
    def counter(x, y):
        if y < 546:
            return (0, 0, 0, 0)
        return (110, 70, 35, 255) if y < 558 else (140, 95, 55, 255)
    png(os.path.join(desk, "desk_front.png"), 200, 600, counter)
    def heart(x, y):
        u, v = (x - 12) / 11.0, (10 - y) / 11.0
        inside = (u * u + v * v - 1) ** 3 - u * u * v ** 3 <= 0
        return (210, 30, 50, 255) if inside else (0, 0, 0, 0)
    png(os.path.join(desk, "heart.png"), 24, 24, heart)

def board_frame_picture(pics):
    # The play field's frame that the level complexity tool looks through: the
    # screen opaque but for the picture area that the board's frames leave
    # open (right of the desk column and its left frame, under the top frame,
    # left of the right frame, above the bottom frame). PNG rows run from the
    # top.
    folder = os.path.join(pics, "..", "textures", "NewISpy")
    os.makedirs(folder, exist_ok=True)
    board = (120, 85, 55, 255)
    png(os.path.join(folder, "frame.png"), 1024, 768,
        lambda x, y: (0, 0, 0, 0) if 212 <= x < 996 and 28 <= y < 760 else board)

# The hint jar's glass, in its 220 x 150 frame with y upward: how far a
# point lies out from the middle, 1 on its edge.
def jar_glass_reach(x, y):
    return math.hypot((x - 140) / 46.0, (y - 48) / 42.0)

# The label on the lid's cord. Its pictures are drawn turned about the pivot
# (the lid's (15, 5), the jar's (119, 87)): the gauge turned by -64.9
# degrees and put at (-10, -61), the vevez jar's card and its glint at
# (-55, -45) unturned. s runs across the gauge, t along it from its far end;
# the pivot is (10, 61). The card keeps to s and t where it stands clear of
# the glass (t up to 29 with the glass above), and to the picture's left
# edge, which cuts its far lower corner.
JAR_TURN = math.radians(-64.9)
JAR_ACROSS = (math.cos(JAR_TURN), math.sin(JAR_TURN))
JAR_ALONG = (-math.sin(JAR_TURN), math.cos(JAR_TURN))
JAR_GAUGE_ORIGIN = (-10 * JAR_ACROSS[0] - 61 * JAR_ALONG[0], -10 * JAR_ACROSS[1] - 61 * JAR_ALONG[1])
JAR_CARD_S, JAR_CARD_T = (6, 24), (0, 28)
JAR_GAUGE_S, JAR_GAUGE_T = (8, 22), (2, 26)
JAR_CARD_LEFT = -54.5

def jar_card_point(x, y):
    # A pixel of an 80 x 56 picture drawn at (-55, -45) from the pivot, as
    # (s, t) and its x from the pivot.
    px, py = x + 0.5 - 55, (55 - y) + 0.5 - 45
    dx, dy = px - JAR_GAUGE_ORIGIN[0], py - JAR_GAUGE_ORIGIN[1]
    return dx * JAR_ACROSS[0] + dy * JAR_ACROSS[1], dx * JAR_ALONG[0] + dy * JAR_ALONG[1], px

def hint_jar_pictures(pics):
    # The level board's interface: the panel left of the board, the frames
    # round it, the money frame, a panel button, and the hint jar: its
    # shadow, glass back and front, glint, lid, two cords, the label with its
    # glint, and the hint butterflies' wing.
    board = (120, 85, 55, 255)
    png(os.path.join(pics, "ispy_panel.png"), 234, 768,
        lambda x, y: (150, 110, 70, 255) if x < 226 else (90, 60, 35, 255))
    png(os.path.join(pics, "ispy_left_frame.png"), 8, 768, lambda x, y: board)
    png(os.path.join(pics, "ispy_top_frame.png"), 790, 36, lambda x, y: board if y >= 28 else (0, 0, 0, 0))
    png(os.path.join(pics, "ispy_bottom_frame.png"), 790, 8, lambda x, y: board)
    png(os.path.join(pics, "ispy_right_frame.png"), 28, 654, lambda x, y: board if x >= 20 else (0, 0, 0, 0))
    png(os.path.join(pics, "ispy_money_frame.png"), 226, 90,
        lambda x, y: (90, 60, 35, 255) if x < 6 or x >= 220 or y < 6 or y >= 84 else (0, 0, 0, 0))
    def round_button(fill):
        def pixel(x, y):
            r = math.hypot(x - 23.5, y - 23.5)
            if r > 24:
                return (0, 0, 0, 0)
            return (60, 40, 20, 255) if r > 21 else fill
        return pixel
    for name, fill in (("normal", (200, 170, 90, 255)), ("active", (240, 210, 110, 255)),
                       ("pressed", (170, 130, 60, 255))):
        png(os.path.join(pics, "ispy_menu_" + name + ".png"), 48, 48, round_button(fill))
    # The jar stands in a 220 x 150 frame, drawn with y upward: a round
    # glass about (140, 48) whose shoulders carry the lid (70 x 22 at
    # (104, 82)), its shadow under it. Picture rows run downward, so a row
    # is 149 - y.
    def glass(alpha):
        def pixel(x, y):
            r = jar_glass_reach(x + 0.5, 149 - y + 0.5)
            if r > 1:
                return (0, 0, 0, 0)
            rim = r > 0.92
            return (200, 230, 240, 230) if rim else (190, 225, 235, alpha)
        return pixel
    png(os.path.join(pics, "banka_shadow.png"), 220, 150,
        lambda x, y: (0, 0, 0, 90) if math.hypot((x - 140) / 60.0, (149 - y - 8) / 8.0) < 1 else (0, 0, 0, 0))
    png(os.path.join(pics, "banka_back.png"), 220, 150, glass(70))
    png(os.path.join(pics, "banka_front.png"), 220, 150, glass(25))
    png(os.path.join(pics, "banka_blick.png"), 220, 150,
        lambda x, y: (255, 255, 255, 255) if jar_glass_reach(x + 0.5, 149 - y + 0.5) < 1 else (0, 0, 0, 0))
    png(os.path.join(pics, "banka_cover.png"), 70, 22,
        lambda x, y: (140, 90, 50, 255) if 2 <= x < 68 or y < 16 else (0, 0, 0, 0))
    # The cord is drawn at (7, -13) in the lid's frame: a bow tied on the
    # lid's ribbon where the label's cord hangs from it (the pivot, (15, 5)),
    # so that it lies on the lid and not across the glass below it.
    def bow(x, y):
        lx, ly = 7 + x + 0.5, -13 + (25 - y) + 0.5
        red = (200, 60, 60, 255)
        if math.hypot(lx - 15, ly - 7) < 2.2:
            return (150, 40, 40, 255)
        for cx in (10.0, 20.0):
            loop = math.hypot((lx - cx) / 4.5, (ly - 8.5) / 3.0)
            if 0.55 < loop < 1.0:
                return red
        for end in (-1, 1):
            along = (ly - 7) / -5.0
            if 0 <= along <= 1 and abs(lx - (15 + end * 4 * along)) < 0.9:
                return red
        return (0, 0, 0, 0)
    png(os.path.join(pics, "banka_cord.png"), 20, 26, bow)
    # The ribbon round the lid, as wide as the lid.
    png(os.path.join(pics, "banka_cord2.png"), 74, 6,
        lambda x, y: (200, 60, 60, 255) if 2 <= x < 72 else (0, 0, 0, 0))
    png(os.path.join(pics, "banka_hint_color.png"), 40, 66,
        lambda x, y: (250, 240, 200, 255) if math.hypot(x - 19.5, y - 32.5) < 22 or 10 <= x < 30 else (0, 0, 0, 0))
    # The label's glint, in the frame of the vevez jar's card (see
    # jar_card): the card's face, lit while its gauge flashes full.
    def card_glint(x, y):
        s, t, _ = jar_card_point(x, y)
        return (255, 255, 255, 255) if JAR_GAUGE_S[0] <= s < JAR_GAUGE_S[1] and \
            JAR_GAUGE_T[0] <= t < JAR_GAUGE_T[1] else (0, 0, 0, 0)
    png(os.path.join(pics, "banka_hint_color_add.png"), 80, 56, card_glint)
    def wing(x, y):
        r = math.hypot(x / 44.0, (y - 20) / 20.0)
        if r > 1:
            return (0, 0, 0, 0)
        return (40, 30, 20, 255) if r > 0.85 else (240, 150, 40, 255)
    png(os.path.join(pics, "butterfly_wing.png"), 44, 40, wing)
def hint_item_pictures(pics):
    # The board's reward items and its money: the magnet item of the pantry
    # and the magnet it turns into, the coins lying on the desk and flying to
    # the panel (64 frames, two turns round the upright axis), the panel's
    # coin icon (32 frames, one turn) and the flame strip behind a flying
    # coin (along x, across y).
    items = os.path.join(pics, "..", "textures", "ISpy")
    os.makedirs(items, exist_ok=True)
    def magnet(w, h):
        def pixel(x, y):
            cx, top = (w - 1) / 2.0, h * 0.42
            outer, inner = w / 2.0, w / 4.5
            if y < top:
                r = math.hypot(x - cx, (y - top) * 1.1)
                if inner <= r < outer:
                    return (200, 40, 40, 255)
                return (0, 0, 0, 0)
            if abs(x - cx) >= inner and abs(x - cx) < outer:
                return (225, 225, 235, 255) if y > h * 0.8 else (200, 40, 40, 255)
            return (0, 0, 0, 0)
        return pixel
    png(os.path.join(items, "magnet.png"), 36, 40, magnet(36, 40))
    png(os.path.join(pics, "magnet_hint.png"), 44, 52, magnet(44, 52))
    def turning_coin(cell, columns, frames_per_turn):
        def pixel(x, y):
            frame = (y // cell) * columns + x // cell
            turn = frame * 2 * math.pi / frames_per_turn
            squeeze = max(0.12, abs(math.cos(turn)))
            fx, fy = x % cell + 0.5 - cell / 2.0, y % cell + 0.5 - cell / 2.0
            radius = cell / 2.0 - 2
            u = fx / squeeze
            r = math.hypot(u, fy)
            if r > radius:
                return (0, 0, 0, 0)
            if r > radius - 2 or squeeze < 0.2:
                return (170, 110, 20, 255)
            base = (205, 150, 35) if math.cos(turn) < 0 else (245, 195, 50)
            if abs(r - radius * 0.6) < 1.0:
                base = (200, 140, 30)
            return base + (255,)
        return pixel
    png(os.path.join(pics, "ispy_money_coin.png"), 8 * 32, 8 * 32, turning_coin(32, 8, 32))
    png(os.path.join(pics, "ispy_money_icon.png"), 8 * 40, 4 * 40, turning_coin(40, 8, 32))
    def flame(x, y):
        across = 1.0 - abs(y - 15.5) / 16.0
        along = min(1.0, x / 16.0, (63 - x) / 16.0)
        a = max(0.0, across) ** 1.5 * max(0.0, along)
        return (255, int(150 + 90 * across), 60, int(220 * a))
    png(os.path.join(pics, "coin_flame.png"), 64, 32, flame)
    def arrow_piece(x, y):
        # One piece of the magnet's arrow, 20 x 16: a chevron whose point is
        # at the top, which the board turns towards the target.
        u = abs(x - 9.5)
        top = u * 0.9
        if top <= y < top + 6:
            return (255, 200, 60, 235) if top + 1 <= y < top + 5 else (150, 90, 20, 235)
        return (0, 0, 0, 0)
    png(os.path.join(pics, "magnet_arrow.png"), 20, 16, arrow_piece)

def intro_pictures(pics):
    # The level intro: the sky and meadow behind everything (1024 x 768),
    # the board the level's texts are nailed to (560 x 190, four nails), and
    # the farm as far as each garden iteration has grown it (380 x 300: one
    # more building a step, a sun over the finished farm).
    out = os.path.join(pics, "intro")
    os.makedirs(out, exist_ok=True)
    def back(x, y):
        if y < 470:
            t = y / 470.0
            return (int(120 + 90 * t), int(170 + 60 * t), int(230 + 15 * t), 255)
        if 560 <= y < 566 or (560 <= y < 610 and x % 64 < 6):
            return (150, 110, 70, 255)
        t = (y - 470) / 298.0
        return (int(110 - 40 * t), int(170 - 50 * t), int(70 - 20 * t), 255)
    png(os.path.join(out, "intro_back.png"), 1024, 768, back)
    def board(x, y):
        if x < 4 or y < 4 or x >= 556 or y >= 186:
            return (60, 35, 20, 255)
        for nx, ny in ((18, 18), (541, 18), (18, 171), (541, 171)):
            r = math.hypot(x - nx, y - ny)
            if r < 6:
                return (200, 200, 205, 255) if r < 4 else (70, 70, 75, 255)
        if (y - 4) % 46 < 2:
            return (70, 42, 24, 255)
        grain = 8 * math.sin(x / 23.0 + (y // 46) * 1.7)
        return (int(118 + grain), int(78 + grain / 2), 44, 255)
    png(os.path.join(out, "intro_board.png"), 560, 190, board)
    # Where the buildings stand, in the order they come: (left, bottom,
    # width, height, wall colour).
    slots = ((20, 290, 150, 110, (170, 50, 40)), (200, 290, 110, 80, (230, 220, 190)),
             (320, 290, 50, 170, (200, 200, 210)), (110, 170, 90, 60, (190, 150, 90)),
             (230, 180, 80, 55, (160, 190, 220)))
    for n in range(1, 7):
        standing = slots[:min(n, len(slots))]
        def farm(x, y, standing=standing, sunny=(n == 6)):
            if sunny and math.hypot(x - 330, y - 45) < 32:
                return (255, 220, 80, 255)
            for left, bottom, w, h, wall in standing:
                if left <= x < left + w and bottom - h <= y < bottom:
                    door = abs(x - (left + w / 2.0)) < w / 8.0 and y >= bottom - h / 2.5
                    return (80, 50, 30, 255) if door else wall + (255,)
                peak = bottom - h - w / 2.5
                if bottom - h > y >= peak + abs(x - (left + w / 2.0)) * (w / 2.5) / (w / 2.0 + 6) \
                        and left - 6 <= x < left + w + 6:
                    return (120, 40, 30, 255)
            return (0, 0, 0, 0)
        png(os.path.join(out, "intro_farm%d.png" % n), 380, 300, farm)

# ---- portraits: every layer of a face is 100 x 100 and drawn at the same
# corner, except the pupils; the head has holes where the eye whites show.
FACE = 100

def portrait_pictures(pics):
    out = os.path.join(pics, "portraits")
    os.makedirs(out, exist_ok=True)
    clear = (0, 0, 0, 0)
    def inside(x, y, cx, cy, rx, ry):
        return ((x + 0.5 - cx) / rx) ** 2 + ((y + 0.5 - cy) / ry) ** 2 <= 1.0
    def eye_at(x, y):
        return inside(x, y, 40, 38, 6, 5) or inside(x, y, 60, 38, 6, 5)
    people = {
        "tom": {"skin": (238, 196, 160, 255), "hair": (90, 55, 30, 255), "coat": (60, 110, 170, 255)},
        "linda": {"skin": (245, 206, 178, 255), "hair": (200, 120, 40, 255), "coat": (190, 70, 90, 255)},
    }
    for who, c in people.items():
        def save(name, pixel, w=FACE, h=FACE):
            png(os.path.join(out, who + "_" + name + ".png"), w, h, pixel)
        def body(arm):
            def pixel(x, y):
                # Shoulders with a badge on the left only, so that a mirror
                # shows; the telephone body raises its right hand.
                if 64 <= y and abs(x + 0.5 - 50) <= 20 + (y - 64) * 0.8:
                    if inside(x, y, 34, 82, 5, 5):
                        return (250, 220, 60, 255)
                    return c["coat"]
                if arm and 62 <= x <= 74 and 40 <= y < 72:
                    return c["skin"] if y < 52 else c["coat"]
                return clear
            return pixel
        save("body", body(False))
        save("body_phone", body(True))
        def head(x, y):
            if eye_at(x, y):
                return clear
            if inside(x, y, 50, 40, 26, 30) and y < 24 + abs(x + 0.5 - 50) * 0.3:
                return c["hair"]
            if inside(x, y, 50, 40, 24, 28):
                return c["skin"]
            return clear
        save("head", head)
        save("eyes", lambda x, y: (255, 255, 255, 255) if eye_at(x, y) else clear)
        save("pupil", lambda x, y: (30, 30, 40, 255) if inside(x, y, 2.5, 2.5, 2.5, 2.5) else clear, 5, 5)
        for i, closed in enumerate((0.0, 0.5, 1.0)):
            def lid(x, y, closed=closed):
                if eye_at(x, y) and y + 0.5 < 33 + 10 * closed:
                    return c["skin"]
                return clear
            save("lid%d" % i, lid)
        def brows(lift, slant):
            def pixel(x, y):
                for cx, side in ((40, -1), (60, 1)):
                    dx = x + 0.5 - cx
                    if abs(dx) <= 6 and abs(y + 0.5 - (29 - lift + side * slant * dx)) <= 1.2:
                        return c["hair"]
                return clear
            return pixel
        for i, lift in enumerate((0, 2, 4)):
            save("brow%d" % i, brows(lift, 0.0))
        save("browi0", brows(0, 0.0))
        save("browi1", brows(1, 0.0))
        save("frown0", brows(0, 0.0))
        save("frown1", brows(0, 0.3))
        for i, open_ in enumerate((0.8, 2.0, 3.5, 5.0)):
            def mouth(x, y, open_=open_):
                return (150, 40, 50, 255) if inside(x, y, 50, 56, 7, open_) else clear
            save("mouth%d" % i, mouth)
        for i, curve in enumerate((0.0, 0.05, 0.1)):
            def smile(x, y, curve=curve):
                dx = x + 0.5 - 50
                lift = curve * (64 - dx * dx) * 0.5
                return (150, 40, 50, 255) if abs(dx) <= 8 and abs(y + 0.5 - (56 - lift)) <= 1.0 else clear
            save("smile%d" % i, smile)
        def phone(x, y):
            if 70 <= x <= 80 and 26 <= y <= 56:
                return (40, 40, 45, 255) if not (72 <= x <= 78 and 30 <= y <= 50) else (90, 160, 90, 255)
            return clear
        save("phone", phone)


def hall_ice_pictures(pics):
    # The hall's ice window as a sheet of eleven 64 x 80 frames for its
    # streaming animation: two panes of ice in a wooden frame, closed in
    # frame 0, sliding apart to open in frame 10 (the clip-art still of the
    # closed window is tools/art/hall_fittings.txt's).
    def pixel(x, y):
        k, fx = x // 64, x % 64
        if fx < 4 or fx >= 60 or y < 4 or y >= 76:
            return (106, 80, 56, 255)
        half = int(28 * (1 - k / 10.0))
        if fx < 4 + half or fx >= 60 - half:
            shine = 30 if (fx + y) % 17 < 3 else 0
            return (min(255, 200 + shine), min(255, 232 + shine), 248, 235)
        return (48, 70, 104, 255)
    png(os.path.join(pics, "hall_ice.png"), 64 * 11, 80, pixel)
    frames = ['  <frame x="%d" y="0" width="64" height="80" innerX="0" innerY="0"/>' % (i * 64) for i in range(11)]
    with open(os.path.join(pics, "hall_ice.xml"), "w") as f:
        f.write('<Frames count="11" frameWidth="64" frameHeight="80">\n' + "\n".join(frames) + "\n</Frames>\n")

def vevez_pictures(pics):
    # The vevez game: its counter panel (a plank with a dark inset for the
    # text), and the parts of its hint jar the board's jar has not: the warm
    # glow of a charging jar round the glass, the open glass, the tag on the
    # lid's cord and the gauge filling on it.
    def plank(x, y):
        if y < 4 or y >= 66 or x < 4 or x >= 496:
            return (70, 45, 25, 255)
        if 30 <= x < 470 and 14 <= y < 56:
            return (45, 30, 18, 255)
        return (150, 105, 60, 255) if (y // 16) % 2 == 0 else (140, 95, 55, 255)
    png(os.path.join(pics, "vevez_panel.png"), 500, 70, plank)
    def light(x, y):
        r = math.hypot((x + 0.5 - 140) / 68.0, (149 - y + 0.5 - 48) / 64.0)
        if r >= 1:
            return (0, 0, 0, 0)
        return (255, 230, 150, int(round(200 * (1 - r) ** 1.5)))
    png(os.path.join(pics, "banka_light_over.png"), 220, 150, light)
    def open_glass(x, y):
        r = jar_glass_reach(x + 0.5, 149 - y + 0.5)
        if r > 1 or 149 - y > 80:
            return (0, 0, 0, 0)
        return (200, 230, 240, 230) if r > 0.92 else (190, 225, 235, 60)
    png(os.path.join(pics, "banka_open.png"), 220, 150, open_glass)
    # The card hangs from the lid's cord beside the glass, clear of it: the
    # gauge fills along it from its far end, and a thin cord runs from its
    # near corner up to the pivot on the lid.
    def card(x, y):
        s, t, px = jar_card_point(x, y)
        if px < JAR_CARD_LEFT:
            return (0, 0, 0, 0)
        if abs(s - 10.5) < 0.8 and JAR_CARD_T[1] <= t <= 61:
            return (120, 80, 40, 255)
        if not (JAR_CARD_S[0] <= s < JAR_CARD_S[1] and JAR_CARD_T[0] <= t < JAR_CARD_T[1]):
            return (0, 0, 0, 0)
        if math.hypot(s - 10.5, t - 25.5) < 1.5:
            return (0, 0, 0, 0)
        if JAR_GAUGE_S[0] <= s < JAR_GAUGE_S[1] and JAR_GAUGE_T[0] <= t < JAR_GAUGE_T[1]:
            return (250, 240, 200, 255)
        return (120, 80, 40, 255)
    png(os.path.join(pics, "banka_hint.png"), 80, 56, card)
    # The gauge picture is drawn in the gauge's own frame (s across, t along
    # from the card's far end, rows from the top, so t = 25 - row).
    def gauge(x, y):
        s, t = x + 0.5, 26 - y - 0.5
        px = JAR_GAUGE_ORIGIN[0] + s * JAR_ACROSS[0] + t * JAR_ALONG[0]
        if px < JAR_CARD_LEFT or not (JAR_GAUGE_S[0] <= s < JAR_GAUGE_S[1] and JAR_GAUGE_T[0] <= t):
            return (0, 0, 0, 0)
        return (90, 190, 70, 255)
    png(os.path.join(pics, "banka_hint_color2.png"), 40, 26, gauge)
    vevez_items(pics)

def vevez_items(pics):
    # The items of the vevez levels, each on a clear ground so that a click
    # counts only on the thing itself: a nail standing out of a board and
    # one hammered in, a heap of leaves, a magazine and a tin with their
    # shadows, the paint box and a tin inside it, a paint spot, a mole hole
    # with its front edge, a mole and the crazy one, a hammer among the
    # tools and a rag hung on a nail.
    clear = (0, 0, 0, 0)
    def save(name, w, h, pixel):
        png(os.path.join(pics, name + ".png"), w, h, pixel)
    def nail(x, y):
        if y < 8 and 2 <= x < 18:
            return (150, 150, 160, 255) if y > 1 else (90, 90, 100, 255)
        return (120, 120, 130, 255) if 8 <= x < 12 and y < 46 - max(0, y - 38) else clear
    save("vevez_nail", 20, 46, nail)
    save("vevez_nail_down", 20, 8,
         lambda x, y: (150, 150, 160, 255) if 2 <= x < 18 and 1 < y < 7 else clear)
    def leaves(x, y):
        for cx, cy, r, c in ((25, 30, 20, (110, 150, 40)), (55, 24, 22, (160, 120, 30)),
                             (80, 32, 18, (90, 130, 30)), (45, 40, 16, (180, 90, 30))):
            if math.hypot(x - cx, (y - cy) * 1.4) < r:
                return c + (255,)
        return clear
    save("vevez_leaves", 100, 52, leaves)
    def magazine(x, y):
        if x < 2 or y < 2 or x >= 48 or y >= 36:
            return (60, 60, 90, 255)
        if 6 <= x < 44 and 6 <= y < 14:
            return (200, 50, 60, 255)
        return (230, 225, 210, 255) if (y // 4) % 2 else (210, 205, 190, 255)
    save("vevez_magazine", 50, 38, magazine)
    save("vevez_shadow", 50, 38, lambda x, y: (0, 0, 0, 90) if 2 <= x < 48 and 2 <= y < 36 else clear)
    def tin(x, y):
        if y < 4 or y >= 36:
            return (150, 150, 150, 255) if 2 <= x < 26 else clear
        if 2 <= x < 26:
            return (60, 110, 200, 255) if 14 <= y < 26 else (200, 200, 205, 255)
        return clear
    save("vevez_tin", 28, 40, tin)
    save("vevez_tin_shadow", 28, 12, lambda x, y: (0, 0, 0, 80) if math.hypot(x - 14, (y - 6) * 2) < 13 else clear)
    def box(x, y):
        if y < 6 or x < 4 or x >= 116:
            return (90, 60, 30, 255)
        if y >= 56:
            return clear
        return (170, 120, 60, 255) if (x // 12) % 2 else (160, 110, 55, 255)
    save("vevez_box", 120, 60, box)
    def spot(x, y):
        r = math.hypot(x - 30, (y - 20) * 1.5) + 4 * math.sin(x * 0.7) + 3 * math.cos(y * 0.9)
        return (70, 50, 30, 220) if r < 22 else clear
    save("vevez_spot", 60, 40, spot)
    def hole(x, y):
        r = math.hypot(x - 50, (y - 22) * 2.2)
        if r < 40:
            return (35, 25, 15, 255)
        if r < 48:
            return (110, 80, 45, 255)
        return clear
    save("vevez_hole", 100, 44, hole)
    save("vevez_hole_front", 100, 14,
         lambda x, y: (110, 80, 45, 255) if math.hypot(x - 50, (y + 8) * 2.2) < 48 and y < 12 else clear)
    def mole(colour):
        def pixel(x, y):
            if math.hypot(x - 24, (y - 30) * 1.1) < 22:
                if math.hypot(x - 16, y - 38) < 3 or math.hypot(x - 32, y - 38) < 3:
                    return (20, 20, 20, 255)
                if math.hypot(x - 24, y - 30) < 4:
                    return (230, 120, 140, 255)
                return colour
            return clear
        return pixel
    save("vevez_mole", 48, 52, mole((95, 70, 55, 255)))
    save("vevez_mole_crazy", 48, 52, mole((160, 60, 160, 255)))
    def hammer(x, y):
        if 4 <= x < 36 and 30 <= y < 42:
            return (120, 120, 130, 255)
        if 16 <= x < 24 and y < 30:
            return (150, 100, 50, 255)
        return clear
    save("vevez_hammer", 40, 44, hammer)
    def rag(x, y):
        if y >= 44 - (x % 7):
            return clear
        return (200, 70, 60, 255) if (x // 6 + y // 6) % 2 else (230, 210, 190, 255)
    save("vevez_rag", 42, 50, rag)

def letter_pictures(pics):
    # The letters and the newspapers: the envelope in the post, the opening
    # envelope's front, inside and flap, the page with its border and the
    # photo in its frame, the two letters' photos, the coins, the close
    # button, and the two papers with the fair's photo. Sizes follow the
    # shapes of Letter_Animation.xml (tools/make_letter_animation.cpp).
    clear = (0, 0, 0, 0)
    def save(name, w, h, pixel):
        png(os.path.join(pics, name + ".png"), w, h, pixel)
    def paper_tone(x, y, base):
        grain = ((x * 7 + y * 13) % 11) - 5
        return tuple(max(0, min(255, c + grain)) for c in base)
    def envelope_icon(x, y):
        w, h = 64, 44
        if x < 1 or y < 1 or x >= w - 1 or y >= h - 1:
            return (120, 90, 50, 255)
        # The flap's V from the top corners to the middle.
        if abs(abs(x - w / 2.0) - (w / 2.0 - y * (w / 2.0) / 24.0)) < 1.2 and y <= 24:
            return (150, 110, 60, 255)
        if 26 <= x <= 37 and 20 <= y <= 29:
            return (190, 40, 40, 255)
        return paper_tone(x, y, (236, 214, 170)) + (255,)
    save("letter_small", 64, 44, envelope_icon)
    def envelope(inside):
        def pixel(x, y):
            if x < 3 or y < 3 or x >= 497 or y >= 257:
                return (120, 90, 50, 255)
            base = (196, 168, 120) if inside else (236, 214, 170)
            return paper_tone(x, y, base) + (255,)
        return pixel
    save("letter_envelope_inside", 500, 260, envelope(True))
    def front(x, y):
        # The pocket: its top edge cut in a V down to the middle.
        if y <= 2 or x < 3 or x >= 497 or y >= 257:
            return (120, 90, 50, 255)
        return paper_tone(x, y, (230, 206, 160)) + (255,)
    save("letter_envelope_front", 500, 260, front)
    def flap_picture(x, y):
        # The flap's triangle: the hinge along the top, the tip at the
        # bottom's middle, with the seal near the tip.
        half = 250.0 * (1.0 - y / 160.0)
        if abs(x - 250) > half:
            return clear
        if math.hypot(x - 250, y - 130) < 16:
            return (180, 36, 36, 255)
        if abs(x - 250) > half - 3:
            return (120, 90, 50, 255)
        return paper_tone(x, y, (224, 198, 150)) + (255,)
    save("letter_envelope_flap", 500, 160, flap_picture)
    def page(x, y):
        # Cream paper with faint ruled lines.
        if (y - 70) % 34 == 0 and 24 <= x < 456 and y > 60:
            return (200, 190, 220, 255)
        return paper_tone(x, y, (250, 244, 228)) + (255,)
    save("letter_page", 480, 360, page)
    save("letter_paper", 480, 360, page)
    def border(x, y):
        if x < 2 or y < 2 or x >= 494 or y >= 374:
            return (110, 80, 40, 255)
        return (196, 160, 100, 255)
    save("letter_paper_border", 496, 376, border)
    def photo(sky, ground, sun):
        def pixel(x, y):
            if math.hypot(x - sun[0], y - sun[1]) < 14:
                return (250, 220, 90, 255)
            horizon = 66 + 8 * math.sin(x / 23.0)
            if y > horizon:
                return tuple(int(c * (0.8 + 0.2 * ((x // 12 + y // 6) % 2))) for c in ground) + (255,)
            return sky + (255,)
        return pixel
    save("letter_photo", 150, 110, photo((150, 190, 230), (90, 150, 70), (118, 24)))
    save("letter_photo_orchard", 150, 110, photo((170, 200, 240), (70, 140, 60), (30, 26)))
    save("letter_photo_fair", 150, 110, photo((240, 190, 150), (180, 140, 80), (75, 30)))
    def photo_frame(x, y):
        return (252, 252, 248, 255) if x < 7 or y < 7 or x >= 157 or y >= 117 else clear
    save("letter_photo_frame", 164, 124, photo_frame)
    def coins(x, y):
        for cx, cy in ((30, 40), (54, 34), (78, 42), (52, 18)):
            d = math.hypot(x - cx, y - cy)
            if d < 16:
                return (170, 120, 20, 255) if d > 13 else (235, 190, 50, 255) if (x + y) % 9 else (255, 230, 120, 255)
        return clear
    save("letter_coins", 108, 64, coins)
    for state, fill in (("normal", (120, 160, 80)), ("active", (150, 190, 100)), ("pressed", (90, 130, 60))):
        on = lettering("CLOSE", 3, 23, 8)
        def button(x, y, fill=fill, on=on):
            plate = rounded_plate(136, 38, 10, fill + (255,), (60, 80, 40, 255), False)(x, y)
            if plate[3] and on(x, y):
                return (250, 250, 235, 255)
            return plate
        save("letter_close_" + state, 136, 38, button)
    def newspaper(tint, photo_frame_at):
        # Newsprint with the masthead's bar, the photo's dark mount right
        # under it, and grey lines for the rest of the columns: under the
        # photo, and in the right column below the story that the paper's
        # text writes at its top, so no line runs through the text. The
        # foot of the page stays clear for the note that a click closes it.
        fx, fy = photo_frame_at
        def pixel(x, y):
            if x < 3 or y < 3 or x >= 637 or y >= 477:
                return (90, 90, 90, 255)
            if 20 <= y < 60 and 20 <= x < 620:
                return (60, 60, 60, 255)
            if fx - 4 <= x < fx + 404 and fy - 4 <= y < fy + 304:
                return (40, 40, 40, 255)
            under_photo = y >= fy + 320 and fx <= x < fx + 400
            below_story = y >= 232 and fx + 420 <= x < 620
            if (under_photo or below_story) and y < 440 and (y - 232) % 12 < 3:
                return (150, 150, 150, 255)
            return paper_tone(x, y, tint) + (255,)
        return pixel
    # The photo lies 24 pixels in from the left, 100 up from the bottom:
    # under the masthead, without a band between them.
    save("newspaper", 640, 480, newspaper((238, 236, 226), (24, 80)))
    save("newspaper_fair", 640, 480, newspaper((240, 230, 205), (24, 80)))
    save("newspaper_photo_fair", 400, 300, photo((240, 190, 150), (180, 140, 80), (300, 70)))

def in_game_menu_pictures(pics):
    # The level's in-game menu: a dark wooden board with a gold rim and
    # "PAUSE" over its two buttons, and the older buttons' four plates
    # (warm wood, lighter under the mouse, darker pressed, grey when off).
    w, h = 380, 300
    board = rounded_plate(w, h, 22, (70, 48, 28, 255), (230, 190, 90, 255), False)
    title = lettering("PAUSE", 5, (w - (5 * 30 - 5)) // 2, 26)
    def panel(x, y):
        base = board(x, y)
        if base[3] and title(x, y):
            return (250, 205, 90, 255)
        return base
    png(os.path.join(pics, "ingame_menu_panel.png"), w, h, panel)
    for name, fill, border in (("normal", (130, 88, 45, 255), (230, 190, 90, 255)),
                               ("active", (170, 118, 58, 255), (255, 225, 130, 255)),
                               ("pressed", (95, 62, 32, 255), (200, 160, 70, 255)),
                               ("off", (105, 102, 96, 255), (160, 158, 150, 255))):
        png(os.path.join(pics, "old_button_%s.png" % name), 240, 56, rounded_plate(240, 56, 16, fill, border, False))

def logo_leaf(w, h, shade):
    # A leaf hanging from its stalk at the top: a pointed oval with a
    # lighter middle vein, drawn top row first.
    def pixel(x, y):
        if y < 10:
            return (90, 70, 30, 255) if abs(x + 0.5 - w / 2.0) < 1.5 else (0, 0, 0, 0)
        t = (y - 10) / float(h - 10)
        half = (w / 2.0 - 2) * math.sin(math.pi * t) ** 0.8
        d = abs(x + 0.5 - w / 2.0)
        if d > half:
            return (0, 0, 0, 0)
        if d < 1.2:
            return tuple(int(c * shade) for c in (170, 210, 110)) + (255,)
        light = 1.0 - 0.25 * d / max(half, 1.0)
        return tuple(min(255, int(c * light * shade)) for c in (70, 150, 50)) + (255,)
    return pixel

def logo_panel_pictures(pics):
    # The kit's logo panel: a painted sign, two leaves hanging at its ends.
    png(os.path.join(pics, "logo_panel_board.png"), 300, 64, painted_board("ORCHAVEL", 300, 64, 5, (250, 200, 80)))
    png(os.path.join(pics, "logo_panel_leaf.png"), 40, 84, logo_leaf(40, 84, 1.0))
    png(os.path.join(pics, "logo_panel_leaf_dark.png"), 34, 70, logo_leaf(34, 70, 0.8))

def test_layer_pictures(pics):
    # The developer's test layer: a quiet blue-grey ground with a grid line
    # every 64 pixels, so that the mouse's place can be read off it.
    def pixel(x, y):
        if x % 64 == 0 or y % 64 == 0:
            return (120, 135, 150, 255)
        return (70 + y // 24, 82 + y // 24, 96 + y // 24, 255)
    png(os.path.join(pics, "text_fon.png"), 1024, 768, pixel)

EXTRAS_SIGNS = (("bonuslevels", "BONUS LEVELS", "PLAY BONUS LEVELS"),
                ("conceptart", "CONCEPT ART", "SEE CONCEPT ART"),
                ("music", "MUSIC", "HEAR THE MUSIC"),
                ("slides", "SLIDES", "WATCH THE SLIDES"),
                ("wallpapers", "WALLPAPERS", "OPEN WALLPAPERS"),
                ("soundtracks", "SOUNDTRACKS", "OPEN SOUNDTRACKS"),
                ("screensaver", "SCREENSAVER", "GET SCREENSAVER"),
                ("credits", "CREDITS", "SEE THE CREDITS"))

def extras_pictures(pics):
    # The extras menu's words: each sign's word, 166 x 18, clear around
    # dark letters, laid over the lower part of its board; and the name tag
    # that shows under a sign while the mouse is on it, 220 x 26, cream
    # letters on a dark plank.
    for name, word, tag in EXTRAS_SIGNS:
        on = lettering(word, 2, (166 - len(word) * 12 + 2) // 2, 2)
        png(os.path.join(pics, "extras_word_%s.png" % name), 166, 18,
            lambda x, y, on=on: (74, 50, 32, 255) if on(x, y) else (0, 0, 0, 0))
        png(os.path.join(pics, "extras_tag_%s.png" % name), 220, 26,
            worded_tag(220, 26, tag))

def worded_tag(w, h, word):
    box = rounded_box(w, h, 8, (90, 60, 35), (60, 38, 20))
    on = lettering(word, 2, (w - len(word) * 12 + 2) // 2, (h - 14) // 2)
    def pixel(x, y):
        c = box(x, y)
        return (250, 240, 215, 255) if c[3] and on(x, y) else c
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
    seed_button(pics)
    cut_scene(pics)
    extras_pictures(pics)
    clip_pictures(pics)
    results_pictures(pics)
    garden_pictures(pics)
    kit_pictures(pics)
    logo_pictures(pics)
    dialog_pictures(pics)
    tutorial_pictures(pics)
    help_pictures(pics)
    album_pictures(pics)
    ispy_pictures(pics)
    kitchen_pictures(pics)
    kitchen_box_pictures(pics)
    kitchen_toy_pictures(pics)
    pantry_pictures(pics)
    transition_pictures(pics)
    menus_pictures(pics)
    loadscreen_pictures(pics)
    shop_pictures(pics)
    bird_pictures(pics)
    fittings_pictures(pics)
    rain_streaks(pics)
    talk_pictures(pics)
    shop_frame_pictures(pics)
    shop_menu_pictures(pics)
    desk_pictures(pics)
    hint_jar_pictures(pics)
    board_frame_picture(pics)
    portrait_pictures(pics)
    hint_item_pictures(pics)
    intro_pictures(pics)
    hall_ice_pictures(pics)
    vevez_pictures(pics)
    letter_pictures(pics)
    in_game_menu_pictures(pics)
    logo_panel_pictures(pics)
    test_layer_pictures(pics)
    import decor_pictures
    decor_pictures.decor_pictures(pics)

#!/usr/bin/env python3
"""Draws the menu decorations' pictures into data/pics or the folder given on
the command line: the hanging caption signs and their ropes, the fat
chicken's moves, the egg button, the end movie's frame and its button."""
import os, sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_demo_pictures as demo

# The fat chicken's moves, two frames each, by the panel's names; she looks
# left where the long one looks right.
FAT_MOVES = {
    "Fall": "Fall", "Scratch": "Scratch", "Go": "Go", "GoLeft": "GoLeft", "GoRight": "GoRight", "See": "See",
    "SeeLeftStart": "SeeRightStart", "SeeLeftVersus1": "SeeRightVersus1", "Up": "Up", "Tousle": "Tousle",
    "Stroke": "Stroke", "Stand": "Stand",
}

def fat_hen(pose):
    # The long chicken's pose a fifth wider about her middle, her white
    # feathers golden brown; comb, beak, eye and legs keep their colours.
    def pixel(x, y):
        c = pose(int(70 + (x - 70) / 1.2), y)
        r, g, b, a = c
        if a and r > 180 and g > 170 and b > 150:
            return (min(255, r - 20), int(g * 0.72), int(b * 0.42), a)
        return c
    return pixel

def fat_chicken_sheets(pics):
    hen = demo.HEN
    for name, source in FAT_MOVES.items():
        poses = demo.CHICKEN_ANIMATIONS[source]
        frames = [fat_hen(poses[0]), fat_hen(poses[len(poses) // 2])]
        out = os.path.join(pics, "fatchicken_" + name.lower())
        demo.png(out + ".png", hen * 2, hen, lambda x, y: frames[x // hen](x % hen, y))
        with open(out + ".xml", "w") as f:
            f.write('<Frames count="2" frameWidth="%d" frameHeight="%d">\n' % (hen, hen)
                    + "".join('  <frame x="%d" y="0" width="%d" height="%d" innerX="0" innerY="0"/>\n'
                              % (i * hen, hen, hen) for i in range(2))
                    + "</Frames>\n")

def egg(fill):
    # 106 x 130: an egg standing on its broad end, with a highlight.
    def pixel(x, y):
        dx = (x - 52.5) / 50.0
        t = (y - 70.0) / (58.0 if y >= 70 else 66.0)
        if dx * dx / (1.0 - 0.18 * t) + t * t >= 1.0:
            return (0, 0, 0, 0)
        if (x - 36) ** 2 + (y - 42) ** 2 < 90:
            return (255, 252, 240, 255)
        shade = 1.0 - 0.25 * max(0.0, (x - 52.5) / 50.0)
        return (int(fill[0] * shade), int(fill[1] * shade), int(fill[2] * shade), 255)
    return pixel

def frame_side(w, h):
    # A dark wooden frame piece with a lighter inner rim.
    def pixel(x, y):
        edge = x < 2 or y < 2 or x >= w - 2 or y >= h - 2
        grain = 0.85 + 0.15 * (((x * 7 + y * 3) // 5) % 3) / 2.0
        base = (90, 60, 30) if edge else (int(140 * grain), int(95 * grain), int(50 * grain))
        return base + (255,)
    return pixel

def decor_pictures(pics):
    demo.png(os.path.join(pics, "caption_demos.png"), 260, 72,
             demo.painted_board("DEMOS", 260, 72, 6, (250, 235, 190)))
    demo.png(os.path.join(pics, "caption_results.png"), 260, 72,
             demo.painted_board("WELL DONE", 260, 72, 4, (255, 220, 110)))
    for side in ("left_front", "left_back", "right_front", "right_back"):
        demo.png(os.path.join(pics, "caption_rope_%s.png" % side), 8, 150, demo.rope)
    fat_chicken_sheets(pics)
    # The volume board the chickens stand on, its sliders laid over it.
    demo.png(os.path.join(pics, "chicken_perch.png"), 360, 300,
             demo.rounded_box(360, 300, 24, (150, 100, 50), (90, 60, 30)))
    for state, fill in (("normal", (235, 215, 180)), ("active", (250, 232, 196)), ("pressed", (215, 195, 160))):
        demo.png(os.path.join(pics, "egg_%s.png" % state), 106, 130, egg(fill))
        demo.png(os.path.join(pics, "menu_endmovie_%s.png" % state), 200, 44,
                 demo.worded_button(200, 44, "END MOVIE", {"normal": (170, 120, 60), "active": (205, 150, 80),
                                                          "pressed": (140, 95, 45)}[state],
                                    (80, 55, 30), (255, 250, 230)))
    demo.png(os.path.join(pics, "endmovie_left.png"), 28, 768, frame_side(28, 768))
    demo.png(os.path.join(pics, "endmovie_right.png"), 28, 768, frame_side(28, 768))
    demo.png(os.path.join(pics, "endmovie_top.png"), 968, 27, frame_side(968, 27))
    demo.png(os.path.join(pics, "endmovie_bottom.png"), 968, 28, frame_side(968, 28))

if __name__ == "__main__":
    decor_pictures(sys.argv[1] if len(sys.argv) > 1 else
                   os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "pics"))

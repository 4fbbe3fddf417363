#!/usr/bin/env python3
"""Draws the hall's reward button into data/pics or the folder given on the
command line: a wooden plate with a gold coin above a paper strip, where the
hall writes the countdown to the next free coin, at rest, under the mouse
and pressed."""
import os, sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_demo_pictures as demo

W, H = 100, 100
# The strip at the plate's foot that the countdown is written on.
STRIP_TOP = 66

def button(fill, coin_drop):
    plate = demo.rounded_plate(W, H, 14, fill + (255,), (70, 45, 20, 255), False)
    def pixel(x, y):
        p = plate(x, y)
        if p[3] == 0:
            return p
        if STRIP_TOP <= y < H - 6 and 8 <= x < W - 8:
            return (240, 226, 190, 255)
        c = demo.coin(x - (W - 64) // 2, y - 2 - coin_drop)
        if c[3] and y < STRIP_TOP - 1:
            return c
        return p
    return pixel

def main():
    pics = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "data", "pics")
    for name, fill, drop in (("normal", (130, 88, 44), 0), ("active", (170, 118, 60), 0),
                             ("pressed", (105, 70, 34), 2)):
        demo.png(os.path.join(pics, "adreward_" + name + ".png"), W, H, button(fill, drop))

if __name__ == "__main__":
    main()

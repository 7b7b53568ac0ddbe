#!/usr/bin/env python3
"""Draws the program's bitmaps and icons with ImageMagick's convert.

The drawings are ours. Run this after changing one and commit what it writes
in resources/:
  refresh.png / refresh.bmp    32 x 32  a circular arrow (refresh connections)
  viewpass.png / viewpass.bmp  16 x 16  an eye (view password)
  wifi_logo.ico                48-16    the window icon, a Wi-Fi mark
  wavenest.ico                 16-128   the executable's icon (32-bit)
The two bitmaps also at 1.5 and 2 times their size for displays at 150 % and
200 % (NAME_1_5x and NAME_2x), and the icons at the sizes of those scales, all
from the same drawing. Each picture is drawn at several times its size and
scaled down, so edges are smooth. Bands are drawn as filled polygons (ring sectors), not stroked arcs.
"""
import math
import os
import subprocess
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.dirname(HERE)
FACE = "rgb(240,240,240)"  # the Windows button face, behind the 24-bit bitmaps


def run(*args):
    subprocess.run(["convert", *args], check=True)


def ring_sector(cx, cy, r_in, r_out, a0, a1, steps=64):
    """A band between two radii from angle a0 to a1 (degrees, y down)."""
    pts = []
    for i in range(steps + 1):
        a = math.radians(a0 + (a1 - a0) * i / steps)
        pts.append((cx + r_out * math.cos(a), cy + r_out * math.sin(a)))
    for i in range(steps, -1, -1):
        a = math.radians(a0 + (a1 - a0) * i / steps)
        pts.append((cx + r_in * math.cos(a), cy + r_in * math.sin(a)))
    return polygon(pts)


def polygon(pts):
    return "polygon " + " ".join(f"{x:.1f},{y:.1f}" for x, y in pts)


def refresh(tmp):
    # Three quarters of a ring, open at the top, with an arrow head at its
    # upper-left end pointing on round the circle.
    cx = cy = 128
    r_in, r_out = 62, 94
    a0, a1 = -55, 235
    ring = ring_sector(cx, cy, r_in, r_out, a0, a1)
    t = math.radians(a1)
    mid = (r_in + r_out) / 2
    px, py = cx + mid * math.cos(t), cy + mid * math.sin(t)
    dx, dy = -math.sin(t), math.cos(t)  # onward along the circle
    nx, ny = math.cos(t), math.sin(t)  # outwards
    head = polygon([(px + 52 * dx, py + 52 * dy), (px + 40 * nx, py + 40 * ny),
                    (px - 40 * nx, py - 40 * ny)])
    big = os.path.join(tmp, "refresh.png")
    colour = "rgb(30,110,200)"
    run("-size", "256x256", "xc:none", "-fill", colour, "-draw", ring, "-draw", head, big)
    scaled_set(big, "refresh", 32)


# The names of a bitmap at 100 %, 150 % and 200 %.
SCALES = ((1, ""), (1.5, "_1_5x"), (2, "_2x"))


def scaled_set(big, name, size):
    """`big` down to `size` at each scale: a PNG with transparency (Linux)
    and a 24-bit BMP on the button face (the Windows resources)."""
    for scale, suffix in SCALES:
        side = round(size * scale)
        png = os.path.join(OUT, name + suffix + ".png")
        run(big, "-resize", f"{side}x{side}", "-strip", "PNG32:" + png)
        run("-size", f"{side}x{side}", "xc:" + FACE, png, "-composite",
            "-type", "TrueColor", "BMP3:" + os.path.join(OUT, name + suffix + ".bmp"))


def eye(tmp):
    big = os.path.join(tmp, "eye.png")
    run("-size", "128x128", "xc:none",
        "-fill", "white", "-stroke", "rgb(40,40,40)", "-strokewidth", "10",
        "-draw", "path 'M 6,64 Q 64,4 122,64 Q 64,124 6,64 Z'",
        "-stroke", "none", "-fill", "rgb(40,90,160)", "-draw", "circle 64,64 64,30",
        "-fill", "rgb(20,20,20)", "-draw", "circle 64,64 64,48",
        "-fill", "white", "-draw", "circle 76,52 76,44", big)
    scaled_set(big, "viewpass", 16)


def wifi(tmp):
    # A dot and three bands opening upwards, white on a rounded green tile.
    cx, cy = 512, 780
    draws = ["-fill", "rgb(22,150,110)", "-draw", "roundrectangle 24,24 1000,1000 180,180",
             "-fill", "white"]
    for r in (150, 320, 490):
        draws += ["-draw", ring_sector(cx, cy, r, r + 100, -135, -45)]
    draws += ["-draw", f"circle {cx},{cy} {cx},{cy - 80}"]
    big = os.path.join(tmp, "wifi.png")
    run("-size", "1024x1024", "xc:none", *draws, big)
    sizes = {}
    for s in (16, 20, 24, 32, 40, 48, 64, 128):
        sizes[s] = os.path.join(tmp, f"wifi-{s}.png")
        run(big, "-resize", f"{s}x{s}", "-strip", "PNG32:" + sizes[s])
    # The small and large window icons at 100 %, 125 %, 150 % and 200 %; the
    # largest comes first (a reader that takes one image takes that).
    run(*[sizes[s] for s in (64, 48, 40, 32, 24, 20, 16)], os.path.join(OUT, "wifi_logo.ico"))
    run(*[sizes[s] for s in (16, 20, 24, 32, 40, 48, 64, 128)], os.path.join(OUT, "wavenest.ico"))


with tempfile.TemporaryDirectory() as tmp:
    refresh(tmp)
    eye(tmp)
    wifi(tmp)

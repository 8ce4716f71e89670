#!/usr/bin/env python3
"""Draws the browser version's app icons: the wheel on the sky, as the
installed page shows it on a phone's home screen (web/icons/icon-192.png and
icon-512.png). The background fills the whole square, so a launcher may cut
it to any shape ("maskable"); the wheel stays inside the middle 80 %.

It draws with the interface pictures' own shapes and canvas
(tools/uisprites/make_ui_sprites.py), from the Python standard library alone:

    python3 tools/webicons/make_web_icons.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "uisprites"))
import make_ui_sprites as ui  # noqa: E402

ui.OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "web", "icons")
SIZES = (192, 512)
TREADS = 12


def icon(size):
    s = size / 100.0
    c = size / 2.0
    pic = ui.Picture(size, size)
    pic.paint(lambda x, y: -1e9, ui.vertical(ui.hex_colour("#7FD6FF"), ui.hex_colour("#2F9BFF"), 0, size))
    # The road under the wheel, and the wheel's shadow on it.
    pic.paint(lambda x, y: ui.sd_round_box(x, y, c, 84 * s, 60 * s, 16 * s, 0), ui.hex_colour("#5B6475"))
    pic.paint(lambda x, y: ui.sd_round_box(x, y, c, 80 * s, 26 * s, 3 * s, 3 * s), ui.hex_colour("#000000", 0.35))

    def tyre(x, y):
        # A circle with square treads round its edge.
        d = ui.sd_circle(x, y, c, 46 * s, 30 * s)
        angle = math.atan2(y - 46 * s, x - c)
        tread = math.cos(angle * TREADS)
        return d - (2.5 * s if tread > 0 else 0)

    pic.paint(tyre, ui.hex_colour("#22252B"))
    pic.paint(lambda x, y: ui.sd_circle(x, y, c, 46 * s, 24 * s), ui.hex_colour("#33373F"))
    pic.paint(lambda x, y: ui.sd_circle(x, y, c, 46 * s, 15 * s), ui.hex_colour("#FF8A1E"))
    pic.paint(lambda x, y: ui.sd_circle(x, y, c, 46 * s, 11 * s), ui.hex_colour("#FFC070"))
    for k in range(5):
        a = k * 2 * math.pi / 5 - math.pi / 2
        ex, ey = c + math.cos(a) * 11 * s, 46 * s + math.sin(a) * 11 * s
        pic.paint(lambda x, y, ex=ex, ey=ey: ui.sd_capsule(x, y, c, 46 * s, ex, ey, 1.6 * s), ui.hex_colour("#C75A00"))
    pic.paint(lambda x, y: ui.sd_circle(x, y, c, 46 * s, 4 * s), ui.hex_colour("#FFFFFF"))
    pic.save(f"icon-{size}")


if __name__ == "__main__":
    for size in SIZES:
        icon(size)

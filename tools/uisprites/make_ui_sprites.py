#!/usr/bin/env python3
"""Draws the interface pictures of the game's pages (buttons, icons, ribbon,
gift box, hand hint) as anti-aliased PNGs into assets/sprites/ui/.

The pictures are built from signed distance shapes so they stay crisp and
rounded at any size the pages show them. Run it from anywhere:

    python3 tools/uisprites/make_ui_sprites.py

It needs nothing beyond the Python standard library.
"""
import math
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "sprites", "ui")
SAMPLES = 3  # supersampling per axis


def clamp(v, lo=0.0, hi=1.0):
    return lo if v < lo else hi if v > hi else v


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(len(a)))


def hex_colour(text, alpha=1.0):
    text = text.lstrip("#")
    return (int(text[0:2], 16) / 255, int(text[2:4], 16) / 255, int(text[4:6], 16) / 255, alpha)


# --- signed distances (negative inside) -------------------------------------

def sd_round_box(x, y, cx, cy, hw, hh, r):
    qx = abs(x - cx) - hw + r
    qy = abs(y - cy) - hh + r
    return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r


def sd_circle(x, y, cx, cy, r):
    return math.hypot(x - cx, y - cy) - r


def sd_capsule(x, y, ax, ay, bx, by, r):
    pax, pay = x - ax, y - ay
    bax, bay = bx - ax, by - ay
    h = clamp((pax * bax + pay * bay) / (bax * bax + bay * bay))
    return math.hypot(pax - bax * h, pay - bay * h) - r


def sd_polygon(x, y, pts):
    d = (x - pts[0][0]) ** 2 + (y - pts[0][1]) ** 2
    s = 1.0
    n = len(pts)
    j = n - 1
    for i in range(n):
        ex, ey = pts[j][0] - pts[i][0], pts[j][1] - pts[i][1]
        wx, wy = x - pts[i][0], y - pts[i][1]
        t = clamp((wx * ex + wy * ey) / (ex * ex + ey * ey))
        bx, by = wx - ex * t, wy - ey * t
        d = min(d, bx * bx + by * by)
        c1 = y >= pts[i][1]
        c2 = y < pts[j][1]
        c3 = ex * wy > ey * wx
        if (c1 and c2 and c3) or (not c1 and not c2 and not c3):
            s = -s
        j = i
    return s * math.sqrt(d)


# --- canvas -----------------------------------------------------------------

class Picture:
    """RGBA float pixels, y down; layers are painted over each other."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(w * h)]

    def paint(self, dist, colour, feather=1.0):
        """Paints where dist(x, y) < 0; colour is a tuple or a function (x, y) -> tuple."""
        step = 1.0 / SAMPLES
        for j in range(self.h):
            for i in range(self.w):
                cover = 0.0
                acc = [0.0, 0.0, 0.0, 0.0]
                # Fast path: test the pixel centre far from the edge.
                d0 = dist(i + 0.5, j + 0.5)
                if d0 > 2.0:
                    continue
                if d0 < -2.0:
                    samples = [(i + 0.5, j + 0.5, 1.0)]
                else:
                    samples = []
                    for sj in range(SAMPLES):
                        for si in range(SAMPLES):
                            x = i + (si + 0.5) * step
                            y = j + (sj + 0.5) * step
                            a = clamp(0.5 - dist(x, y) / feather)
                            samples.append((x, y, a / (SAMPLES * SAMPLES)))
                for x, y, a in samples:
                    if a <= 0:
                        continue
                    c = colour(x, y) if callable(colour) else colour
                    for k in range(4):
                        acc[k] += c[k] * a if k < 3 else c[3] * a
                    cover += a
                if cover <= 0:
                    continue
                src_a = acc[3]
                if src_a <= 0:
                    continue
                src = (acc[0] / cover, acc[1] / cover, acc[2] / cover)
                p = self.px[j * self.w + i]
                out_a = src_a + p[3] * (1 - src_a)
                for k in range(3):
                    p[k] = (src[k] * src_a + p[k] * p[3] * (1 - src_a)) / out_a if out_a > 0 else 0
                p[3] = out_a

    def save(self, name):
        rows = []
        for j in range(self.h):
            row = bytearray([0])
            for i in range(self.w):
                p = self.px[j * self.w + i]
                row += bytes(int(round(clamp(v) * 255)) for v in p)
            rows.append(bytes(row))
        raw = b"".join(rows)

        def chunk(tag, data):
            c = struct.pack(">I", len(data)) + tag + data
            return c + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

        png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
        os.makedirs(OUT, exist_ok=True)
        with open(os.path.join(OUT, name + ".png"), "wb") as f:
            f.write(png)
        print("wrote", name)


def vertical(top, bottom, y0, y1):
    return lambda x, y: mix(top, bottom, clamp((y - y0) / (y1 - y0)))


# --- pictures ---------------------------------------------------------------

def button(name, light, base, dark):
    w, h = 520, 200
    pic = Picture(w, h)
    r = 90
    # Lip under the face gives the button its pressable depth.
    pic.paint(lambda x, y: sd_round_box(x, y, w / 2, h / 2 + 8, w / 2 - 6, h / 2 - 14, r), hex_colour(dark))
    pic.paint(lambda x, y: sd_round_box(x, y, w / 2, h / 2 - 4, w / 2 - 6, h / 2 - 16, r),
              vertical(hex_colour(light), hex_colour(base), 20, 170))
    # Soft gloss along the top.
    pic.paint(lambda x, y: sd_round_box(x, y, w / 2, 52, w / 2 - 40, 22, 22), (1, 1, 1, 0.28))
    pic.save(name)


def crystal():
    s = 160
    pic = Picture(s, s)
    c = s / 2
    outline = [(c - 62, 58), (c - 34, 24), (c + 34, 24), (c + 62, 58), (c, 142)]
    pic.paint(lambda x, y: sd_polygon(x, y, outline) - 5, hex_colour("#1C4FB8"))
    pic.paint(lambda x, y: sd_polygon(x, y, outline), vertical(hex_colour("#8FE8FF"), hex_colour("#2C8CF0"), 24, 142))
    crown = [(c - 62, 58), (c - 34, 24), (c + 34, 24), (c + 62, 58)]
    pic.paint(lambda x, y: sd_polygon(x, y, crown), hex_colour("#C8F6FF"))
    facet = [(c - 30, 58), (c, 24), (c + 30, 58), (c, 142)]
    pic.paint(lambda x, y: sd_polygon(x, y, facet), (1, 1, 1, 0.28))
    pic.paint(lambda x, y: sd_circle(x, y, c - 26, 42, 7), (1, 1, 1, 0.9))
    pic.save("Crystal")


def key(name, body, shade):
    s = 160
    pic = Picture(s, s)

    def shape(x, y, grow):
        ring = abs(sd_circle(x, y, 52, 56, 30)) - 11 - grow
        shaft = sd_round_box(x, y, 104, 56, 38, 9 + grow, 6)
        tooth1 = sd_round_box(x, y, 128, 76, 7 + grow, 15 + grow, 4)
        tooth2 = sd_round_box(x, y, 106, 72, 6 + grow, 11 + grow, 4)
        return min(ring, shaft, tooth1, tooth2)

    pic.paint(lambda x, y: shape(x, y + 0, 5), hex_colour(shade))
    pic.paint(lambda x, y: shape(x, y, 0), vertical(hex_colour(body[0]), hex_colour(body[1]), 20, 100))
    pic.save(name)


def hand():
    w, h = 220, 260
    pic = Picture(w, h)
    skin = vertical(hex_colour("#FFE1C4"), hex_colour("#F7B98E"), 20, 250)
    outline = hex_colour("#5B3A29")

    def palm(x, y, grow):
        index = sd_capsule(x, y, 92, 40, 92, 150, 22 + grow)
        fingers = min(sd_capsule(x, y, 134, 118, 134, 170, 21 + grow),
                      sd_capsule(x, y, 172, 130, 172, 178, 19 + grow))
        thumb = sd_capsule(x, y, 52, 160, 84, 200, 20 + grow)
        body = sd_round_box(x, y, 134, 200, 64 + grow, 50 + grow, 36)
        return min(index, fingers, thumb, body)

    pic.paint(lambda x, y: palm(x, y, 7), outline)
    pic.paint(lambda x, y: palm(x, y, 0), skin)
    pic.paint(lambda x, y: sd_round_box(x, y, 92, 36, 12, 9, 8), (1, 1, 1, 0.55))
    pic.save("Hand")


def gift():
    s = 256
    pic = Picture(s, s)
    dark = hex_colour("#7A1FA2")
    pic.paint(lambda x, y: sd_round_box(x, y, 128, 168, 92, 70, 18), dark)
    pic.paint(lambda x, y: sd_round_box(x, y, 128, 164, 86, 64, 14), vertical(hex_colour("#D76CF5"), hex_colour("#9B2FC7"), 100, 230))
    pic.paint(lambda x, y: sd_round_box(x, y, 128, 104, 104, 30, 16), dark)
    pic.paint(lambda x, y: sd_round_box(x, y, 128, 100, 98, 24, 12), vertical(hex_colour("#F39BFF"), hex_colour("#C04FE6"), 76, 126))
    ribbon = vertical(hex_colour("#FFE45C"), hex_colour("#FFB300"), 60, 230)
    pic.paint(lambda x, y: sd_round_box(x, y, 128, 164, 18, 66, 4), ribbon)
    pic.paint(lambda x, y: sd_round_box(x, y, 128, 100, 18, 26, 4), ribbon)
    bow = lambda x, y: min(abs(sd_circle(x, y, 96, 58, 26)) - 10, abs(sd_circle(x, y, 160, 58, 26)) - 10,
                           sd_circle(x, y, 128, 72, 15))
    pic.paint(bow, hex_colour("#FFC107"))
    pic.paint(lambda x, y: sd_round_box(x, y, 92, 140, 10, 30, 8), (1, 1, 1, 0.25))
    pic.save("Gift")


def video_icon():
    s = 128
    pic = Picture(s, s)
    pic.paint(lambda x, y: sd_round_box(x, y, 56, 64, 42, 32, 12), (1, 1, 1, 1))
    pic.paint(lambda x, y: sd_polygon(x, y, [(96, 64), (122, 42), (122, 86)]) - 3, (1, 1, 1, 1))
    pic.paint(lambda x, y: sd_polygon(x, y, [(46, 48), (46, 80), (72, 64)]), hex_colour("#2E7D32"))
    pic.save("VideoIcon")


def spinner():
    s = 128
    pic = Picture(s, s)

    def arc(x, y):
        ring = abs(sd_circle(x, y, 64, 64, 44)) - 10
        angle = math.atan2(y - 64, x - 64)
        gap = 0.0 if angle > -math.pi / 2 and angle < 0 else 1.0
        return ring if gap else 10.0

    pic.paint(arc, (1, 1, 1, 1))
    pic.paint(lambda x, y: sd_circle(x, y, 108, 64, 10), (1, 1, 1, 1))
    pic.save("Spinner")


def ribbon(name, light, base, dark):
    w, h = 900, 200
    pic = Picture(w, h)
    tail = hex_colour(dark)
    pic.paint(lambda x, y: sd_polygon(x, y, [(20, 70), (190, 70), (190, 180), (20, 180), (80, 125)]), tail)
    pic.paint(lambda x, y: sd_polygon(x, y, [(w - 20, 70), (w - 190, 70), (w - 190, 180), (w - 20, 180), (w - 80, 125)]), tail)
    pic.paint(lambda x, y: sd_round_box(x, y, w / 2, 96, 330, 70, 26), vertical(hex_colour(light), hex_colour(base), 26, 166))
    pic.paint(lambda x, y: sd_round_box(x, y, w / 2, 56, 300, 16, 14), (1, 1, 1, 0.25))
    pic.save(name)


def glow():
    s = 256
    pic = Picture(s, s)

    def rays(x, y):
        dx, dy = x - 128, y - 128
        r = math.hypot(dx, dy)
        a = math.atan2(dy, dx)
        beam = math.cos(a * 10)
        fade = clamp(1 - r / 126)
        return (1, 0.95, 0.6, clamp(0.15 + 0.55 * max(beam, 0) ) * fade * fade)

    pic.paint(lambda x, y: sd_circle(x, y, 128, 128, 126), rays)
    pic.save("Glow")


def chest(name, wood, trim):
    """A treasure chest: domed lid over a wooden body, metal bands, a lock plate."""
    w, h = 240, 220
    pic = Picture(w, h)
    outline = hex_colour("#4A2A12")
    lid = lambda x, y, g: max(sd_round_box(x, y, 120, 70, 100 + g, 52 + g, 44), y - 96 - g)
    body = lambda x, y, g: sd_round_box(x, y, 120, 146, 100 + g, 56 + g, 14)
    pic.paint(lambda x, y: min(lid(x, y, 6), body(x, y, 6)), outline)
    pic.paint(lambda x, y: body(x, y, 0), vertical(hex_colour(wood[0]), hex_colour(wood[1]), 96, 200))
    pic.paint(lambda x, y: lid(x, y, 0), vertical(hex_colour(wood[0]), hex_colour(wood[1]), 20, 96))
    # Planks.
    for yy in (128, 168):
        pic.paint(lambda x, y, yy=yy: sd_round_box(x, y, 120, yy, 96, 2, 1), (0.25, 0.12, 0.03, 0.35))
    band = vertical(hex_colour(trim[0]), hex_colour(trim[1]), 20, 200)
    for bx in (52, 188):
        pic.paint(lambda x, y, bx=bx: min(max(sd_round_box(x, y, bx, 70, 12, 52, 6), y - 96), sd_round_box(x, y, bx, 146, 12, 56, 4)), band)
    pic.paint(lambda x, y: sd_round_box(x, y, 120, 98, 102, 8, 4), band)
    pic.paint(lambda x, y: sd_round_box(x, y, 120, 112, 24, 28, 8), outline)
    pic.paint(lambda x, y: sd_round_box(x, y, 120, 112, 20, 24, 6), band)
    keyhole = lambda x, y: min(sd_circle(x, y, 120, 106, 6), sd_polygon(x, y, [(116, 108), (124, 108), (127, 124), (113, 124)]))
    pic.paint(keyhole, outline)
    pic.paint(lambda x, y: sd_round_box(x, y, 120, 44, 70, 8, 8), (1, 1, 1, 0.22))
    pic.save(name)


def lock():
    s = 128
    pic = Picture(s, s)
    dark = hex_colour("#3B4454")
    pic.paint(lambda x, y: abs(sd_round_box(x, y, 64, 44, 26, 30, 26)) - 8, dark)
    pic.paint(lambda x, y: sd_round_box(x, y, 64, 84, 42, 32, 10), dark)
    pic.paint(lambda x, y: sd_round_box(x, y, 64, 82, 36, 26, 7), vertical(hex_colour("#E3E8F0"), hex_colour("#A9B3C2"), 56, 110))
    pic.paint(lambda x, y: min(sd_circle(x, y, 64, 78, 7), sd_round_box(x, y, 64, 90, 3, 10, 2)), dark)
    pic.save("Lock")


def arrow(name="Arrow", left=False):
    """The tab arrow, pointing right; `left` draws its mirror image, the
    previous-tab arrow (a picture of its own, so its light and shadow fall
    as on the right one)."""
    s = 128
    pic = Picture(s, s)
    corners = [(40, 20), (100, 64), (40, 108)]
    if left:
        corners = [(s - x, y) for x, y in corners]
    shape = lambda x, y, g: sd_polygon(x, y, corners) - 10 - g
    pic.paint(lambda x, y: shape(x, y + 4, 4), hex_colour("#1A63B8"))
    pic.paint(lambda x, y: shape(x, y, 0), vertical(hex_colour("#FFFFFF"), hex_colour("#D6E9FF"), 10, 118))
    pic.save(name)


def close_icon():
    s = 128
    pic = Picture(s, s)
    cross = lambda x, y, g: min(sd_capsule(x, y, 36, 36, 92, 92, 12 + g), sd_capsule(x, y, 92, 36, 36, 92, 12 + g))
    pic.paint(lambda x, y: sd_circle(x, y, 64, 64, 60), hex_colour("#C62839"))
    pic.paint(lambda x, y: sd_circle(x, y, 64, 60, 56), vertical(hex_colour("#FF7A8A"), hex_colour("#F0344E"), 8, 116))
    pic.paint(lambda x, y: cross(x, y - 2, 0), (1, 1, 1, 1))
    pic.save("Close")


def cell(name, light, base, edge):
    s = 240
    pic = Picture(s, s)
    pic.paint(lambda x, y: sd_round_box(x, y, 120, 124, 112, 112, 34), hex_colour(edge))
    pic.paint(lambda x, y: sd_round_box(x, y, 120, 118, 106, 104, 30), vertical(hex_colour(light), hex_colour(base), 14, 222))
    pic.paint(lambda x, y: sd_round_box(x, y, 120, 40, 84, 16, 14), (1, 1, 1, 0.3))
    pic.save(name)


def shop_icon():
    """A shop bag for the game page's shop control."""
    s = 160
    pic = Picture(s, s)
    dark = hex_colour("#7A3B00")
    pic.paint(lambda x, y: abs(sd_round_box(x, y, 80, 46, 28, 30, 26)) - 7, dark)
    pic.paint(lambda x, y: sd_round_box(x, y, 80, 98, 58, 50, 14), dark)
    pic.paint(lambda x, y: sd_round_box(x, y, 80, 96, 52, 44, 11), vertical(hex_colour("#FFD36B"), hex_colour("#FF9A1E"), 52, 140))
    pic.paint(lambda x, y: sd_polygon(x, y, [(80, 74), (90, 92), (108, 94), (95, 106), (99, 124), (80, 115), (61, 124), (65, 106), (52, 94), (70, 92)]), (1, 1, 1, 0.95))
    pic.save("ShopBag")


def garage_icon():
    """A wheel for the game page's garage control: a tyre with tread, a golden rim and spokes."""
    s = 160
    pic = Picture(s, s)
    shade = hex_colour("#1B2A44", 0.55)
    tread = lambda x, y: max(sd_circle(x, y, 80, 80, 70),
                             -(abs((math.degrees(math.atan2(y - 80, x - 80)) % 30) - 15) - 5) / 3 + 64
                             - math.hypot(x - 80, y - 80))
    pic.paint(lambda x, y: sd_circle(x, y, 80, 85, 68), shade)
    pic.paint(lambda x, y: min(sd_circle(x, y, 80, 80, 64), tread(x, y)), hex_colour("#2B2F3A"))
    pic.paint(lambda x, y: sd_circle(x, y, 80, 80, 38), vertical(hex_colour("#FFE07A"), hex_colour("#FF9A1E"), 42, 118))
    spokes = lambda x, y: min(sd_capsule(x, y, 80 + 28 * math.cos(a), 80 + 28 * math.sin(a), 80, 80, 6)
                              for a in (math.radians(90 + 72 * i) for i in range(5)))
    pic.paint(spokes, hex_colour("#F5F7FA"))
    pic.paint(lambda x, y: sd_circle(x, y, 80, 80, 12), hex_colour("#E53935"))
    pic.save("GarageWheel")


def check_badge():
    """The mark on the garage's cell of the look the wheel wears: a white tick on a green disc."""
    s = 96
    pic = Picture(s, s)
    pic.paint(lambda x, y: sd_circle(x, y, 48, 51, 42), hex_colour("#1B7F33"))
    pic.paint(lambda x, y: sd_circle(x, y, 48, 47, 42), vertical(hex_colour("#7CF06B"), hex_colour("#2DB84B"), 8, 88))
    pic.paint(lambda x, y: min(sd_capsule(x, y, 28, 48, 42, 62, 7), sd_capsule(x, y, 42, 62, 68, 34, 7)), (1, 1, 1, 1))
    pic.save("Check")


def sound_icon(name, on):
    """A speaker for the game page's sound switch: with waves when on, crossed out when off."""
    s = 160
    pic = Picture(s, s)
    shade = hex_colour("#1B2A44", 0.55)
    body = lambda x, y: min(sd_round_box(x, y, 46, 80, 16, 20, 5),
                            sd_polygon(x, y, [(50, 62), (88, 32), (88, 128), (50, 98)]) - 4)
    waves = lambda x, y: min(abs(sd_circle(x, y, 84, 80, 30)) - 6, abs(sd_circle(x, y, 84, 80, 54)) - 6)
    # Only the arcs right of the cone.
    arcs = lambda x, y: max(waves(x, y), sd_polygon(x, y, [(96, 80), (160, 8), (160, 152)]))
    cross = lambda x, y: min(sd_capsule(x, y, 104, 58, 140, 102, 9), sd_capsule(x, y, 140, 58, 104, 102, 9))
    if on:
        pic.paint(lambda x, y: min(body(x, y + 5), arcs(x, y + 5)), shade)
        pic.paint(body, (1, 1, 1, 1))
        pic.paint(arcs, (1, 1, 1, 1))
    else:
        pic.paint(lambda x, y: min(body(x, y + 5), cross(x, y + 5)), shade)
        pic.paint(body, hex_colour("#D6DCE6"))
        pic.paint(cross, hex_colour("#FF5A6E"))
    pic.save(name)


if __name__ == "__main__":
    button("ButtonGreen", "#7CF06B", "#2DB84B", "#1B7F33")
    button("ButtonOrange", "#FFC070", "#FF8A1E", "#C75A00")
    button("ButtonYellow", "#FFF07A", "#FFC81E", "#C99400")
    button("ButtonGrey", "#D9DEE6", "#A5AEBD", "#6F7786")
    button("ButtonBlue", "#7FD6FF", "#2F9BFF", "#1A63B8")
    crystal()
    key("Key", ("#FFE57A", "#FFB300"), "#A86A00")
    key("KeyOff", ("#C9CED6", "#9AA2AE"), "#5D6470")
    hand()
    gift()
    video_icon()
    spinner()
    ribbon("RibbonRed", "#FF7A8A", "#F0344E", "#A81E33")
    ribbon("RibbonBlue", "#7FD6FF", "#2F9BFF", "#1A63B8")
    glow()
    chest("Chest", ("#C9853F", "#8A4F1E"), ("#FFE57A", "#D99A00"))
    chest("ChestMain", ("#B24BD6", "#6E1F96"), ("#FFE57A", "#D99A00"))
    lock()
    arrow()
    arrow("ArrowLeft", left=True)
    close_icon()
    cell("CellBack", "#FFFFFF", "#E4ECF7", "#A9B8CC")
    cell("CellBackActive", "#FFF6C2", "#FFD76B", "#D99A00")
    shop_icon()
    garage_icon()
    check_badge()
    sound_icon("SoundOn", True)
    sound_icon("SoundOff", False)

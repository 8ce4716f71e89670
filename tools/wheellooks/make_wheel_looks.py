#!/usr/bin/env python3
"""Writes the garage's wheel looks: for each look a primitive mesh under
assets/meshes/wheel/looks/ and its five materials (tyre, tread, rim, hub,
accent) under assets/materials/wheel/looks/. Every look keeps the default
wheel's size and slots (a tyre 1.0 across, 0.5 deep), so it rolls, squashes
and casts its shadow as the default does; what changes is the tread, the rim's
pattern and the colours, and on some the rim glows. The default look is the
wheel the game shipped with (assets/meshes/wheel/Tyre.json) and is not
written here. The game's catalogue (game/progress/WheelLooks.cpp) names the
files; the output is the same on every run.

    python3 tools/wheellooks/make_wheel_looks.py
"""
import json
import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
MESHES = os.path.join(ROOT, "meshes", "wheel", "looks")
MATERIALS = os.path.join(ROOT, "materials", "wheel", "looks")

TYRE, TREAD, RIM, HUB, ACCENT = range(5)
# The outer radius of the tyre and the half depth of the wheel.
OUTER = 0.5
FACE = 0.205


def r4(v):
    return round(v, 4)


def tyre(band=False):
    parts = [{"shape": "torus", "radius": 0.335, "tube": 0.165, "segments": 40, "sides": 16,
              "rotation": [90, 0, 0], "scale": [1, 1.55, 1]}]
    if band:
        # A stripe of colour round the tyre's side walls (a white wall).
        for z in (-0.2, 0.2):
            parts.append({"shape": "torus", "radius": 0.36, "tube": 0.035, "segments": 40, "sides": 8,
                          "position": [0, 0, z], "rotation": [90, 0, 0], "material": TREAD})
    return parts


def tread_blocks(count, size, offset=0.0):
    parts = []
    for i in range(count):
        a = 360.0 * i / count + offset
        rad = math.radians(a)
        parts.append({"shape": "roundedBox", "size": size, "radius": 0.025, "segments": 1,
                      "position": [r4((OUTER - 0.03) * math.cos(rad)), r4((OUTER - 0.03) * math.sin(rad)), 0],
                      "rotation": [0, 0, r4(a)], "material": TREAD})
    return parts


def tread_chevrons(count):
    # Two blocks per step leaning against each other across the tread: a V.
    parts = []
    for i in range(count):
        a = 360.0 * i / count
        rad = math.radians(a)
        for side, lean in ((-1, 28), (1, -28)):
            parts.append({"shape": "box", "size": [0.08, 0.13, 0.25],
                          "position": [r4((OUTER - 0.03) * math.cos(rad)), r4((OUTER - 0.03) * math.sin(rad)),
                                       side * 0.11],
                          "rotation": [0, lean, r4(a)], "material": TREAD})
    return parts


def tread_studs(count):
    parts = []
    for i in range(count):
        for z in (-0.13, 0.0, 0.13):
            a = 360.0 * (i + (0.5 if z == 0.0 else 0.0)) / count
            rad = math.radians(a)
            parts.append({"shape": "sphere", "radius": 0.05, "segments": 8, "rings": 6,
                          "position": [r4(OUTER * 0.94 * math.cos(rad)), r4(OUTER * 0.94 * math.sin(rad)), z],
                          "material": TREAD})
    return parts


def rim_disc(radius=0.25):
    return [{"shape": "cylinder", "radius": radius, "height": 0.4, "segments": 32, "rotation": [90, 0, 0],
             "material": RIM}]


def both_faces(part):
    out = []
    for z in (-FACE, FACE):
        p = json.loads(json.dumps(part))
        pos = p.get("position", [0, 0, 0])
        p["position"] = [pos[0], pos[1], z + (pos[2] if z > 0 else -pos[2])]
        out.append(p)
    return out


def spokes(count, length=0.22, width=0.06, material=HUB, bolts=True):
    parts = []
    for i in range(count):
        a = 360.0 * i / count
        rad = math.radians(a + 90)
        mid = length / 2 + 0.02
        parts += both_faces({"shape": "box", "size": [width, length, 0.03],
                             "position": [r4(mid * math.cos(rad)), r4(mid * math.sin(rad)), 0],
                             "rotation": [0, 0, r4(a)], "material": material})
        if bolts:
            b = math.radians(a + 90 + 180.0 / count)
            parts += both_faces({"shape": "sphere", "radius": 0.026, "segments": 8, "rings": 6,
                                 "position": [r4(0.19 * math.cos(b)), r4(0.19 * math.sin(b)), 0.004],
                                 "material": ACCENT})
    return parts


def rings(radii, tube=0.018, material=ACCENT):
    parts = []
    for radius in radii:
        parts += both_faces({"shape": "torus", "radius": radius, "tube": tube, "segments": 32, "sides": 8,
                             "rotation": [90, 0, 0], "material": material})
    return parts


def sectors(count):
    # Wedges of the accent colour between those of the hub colour: a pinwheel.
    parts = []
    for i in range(count):
        a = 360.0 * i / count
        rad = math.radians(a + 90)
        parts += both_faces({"shape": "box", "size": [0.13, 0.2, 0.025],
                             "position": [r4(0.13 * math.cos(rad)), r4(0.13 * math.sin(rad)), 0],
                             "rotation": [0, 0, r4(a)], "material": HUB if i % 2 else ACCENT})
    return parts


def star(points):
    parts = []
    for i in range(points):
        a = 360.0 * i / points
        rad = math.radians(a + 90)
        parts += both_faces({"shape": "box", "size": [0.05, 0.2, 0.03],
                             "position": [r4(0.11 * math.cos(rad)), r4(0.11 * math.sin(rad)), 0],
                             "rotation": [0, 0, r4(a)], "scale": [1.6, 1, 1], "material": ACCENT})
    return parts


def hub_cap(radius=0.075):
    return [{"shape": "cylinder", "radius": radius, "height": 0.48, "segments": 20, "rotation": [90, 0, 0],
             "material": HUB}]


def mat(color, shadow, intensity=None, rim=None):
    m = {"color": color, "_ToonColor": shadow}
    if intensity is not None:
        m["_Intensity"] = intensity
    if rim is not None:
        m["_RimColor"] = rim
    return m


# name: mesh parts and the five materials in slot order.
LOOKS = {
    "Cherry": (tyre() + tread_blocks(24, [0.08, 0.12, 0.46]) + rim_disc() + spokes(6) + hub_cap(),
               [mat("#B71C1C", "#5E0B12"), mat("#D32F2F", "#7A1420"), mat("#FAFAFA", "#C7CEDD"),
                mat("#E53935", "#8E1B2B"), mat("#FFEB3B", "#C79A00")]),
    "Mint": (tyre() + tread_blocks(12, [0.14, 0.16, 0.5]) + rim_disc() + spokes(3, width=0.09) + hub_cap()
             + rings([0.235], material=ACCENT),
             [mat("#2E7D67", "#12463A"), mat("#43A98A", "#1E6B55"), mat("#E0F7EF", "#9CC9BB"),
              mat("#69F0C8", "#2FA585"), mat("#FFFFFF", "#B9D7CE")]),
    "Ocean": (tyre() + tread_chevrons(14) + rim_disc() + spokes(5, width=0.05) + hub_cap() + rings([0.24]),
              [mat("#0D2B5C", "#061530"), mat("#1565C0", "#0B3A75"), mat("#CFD8DC", "#8B9AA6"),
               mat("#29B6F6", "#0F6A9A"), mat("#FFFFFF", "#A9C4E0")]),
    "Zebra": (tyre(band=True) + tread_blocks(18, [0.07, 0.14, 0.44]) + rim_disc() + sectors(8) + hub_cap(),
              [mat("#1B1B1F", "#0A0A0C"), mat("#F5F5F5", "#A8ADB8"), mat("#F5F5F5", "#B5BAC4"),
               mat("#202024", "#0B0B0D"), mat("#FAFAFA", "#BFC4CE")]),
    "Lava": (tyre() + tread_studs(12) + rim_disc() + spokes(5, width=0.07) + hub_cap() + rings([0.12, 0.235]),
             [mat("#201612", "#0C0806"), mat("#3E2A22", "#1A100C"), mat("#FF6D00", "#D84315", 0.55, "#FFE0B2"),
              mat("#FFAB00", "#E65100", 0.4), mat("#FFF176", "#FFB300", 0.7)]),
    "Candy": (tyre(band=True) + tread_blocks(20, [0.07, 0.12, 0.46], 9) + rim_disc() + sectors(10) + hub_cap(),
              [mat("#F06292", "#A23A62"), mat("#FFFFFF", "#D6A9BE"), mat("#FFF0F6", "#E3B7CB"),
               mat("#BA68C8", "#6E3A7A"), mat("#80DEEA", "#3E9AA6")]),
    "Neon": (tyre() + tread_blocks(16, [0.05, 0.1, 0.5]) + rim_disc() + spokes(8, length=0.2, width=0.035)
             + hub_cap() + rings([0.235], tube=0.022),
             [mat("#15121F", "#07060C"), mat("#00E5FF", "#00838F", 0.6), mat("#2A2440", "#120F1C"),
              mat("#E040FB", "#7B1FA2", 0.55, "#F8BBFF"), mat("#00E5FF", "#006064", 0.8)]),
    "Gold": (tyre(band=True) + tread_blocks(16, [0.1, 0.15, 0.5]) + rim_disc() + star(5) + hub_cap(0.085)
             + rings([0.235], tube=0.02),
             [mat("#24201A", "#0E0C09"), mat("#F5F5F5", "#B0AFA8"), mat("#FFC83D", "#C77800", 0.25, "#FFF6D0"),
              mat("#FFE082", "#D4A017", 0.2), mat("#FFFDE7", "#FFD54F", 0.45)]),
}

SLOTS = ("Tyre", "Tread", "Rim", "Hub", "Accent")


def write_json(path, value, indent=None):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(value, f, indent=indent)
        f.write("\n")


if __name__ == "__main__":
    for name, (parts, materials) in LOOKS.items():
        write_json(os.path.join(MESHES, name + ".json"), {"parts": parts}, indent=1)
        for slot, material in zip(SLOTS, materials):
            write_json(os.path.join(MATERIALS, name + slot + ".json"), material)
        print("wrote", name, len(parts), "parts")

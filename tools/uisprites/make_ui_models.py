#!/usr/bin/env python3
"""Writes the 3D models that the pages preview: the chunky 3D titles of the
finish and lose pages (letters built from rounded bars of a 5 x 7 pixel
font) and the reward box, as primitive meshes under assets/meshes/ui/.

    python3 tools/uisprites/make_ui_models.py
"""
import json
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "meshes", "ui")

# 5 x 7 glyphs, top row first.
FONT = {
    "V": ["X...X", "X...X", "X...X", "X...X", ".X.X.", ".X.X.", "..X.."],
    "I": ["XXXXX", "..X..", "..X..", "..X..", "..X..", "..X..", "XXXXX"],
    "C": [".XXXX", "X....", "X....", "X....", "X....", "X....", ".XXXX"],
    "T": ["XXXXX", "..X..", "..X..", "..X..", "..X..", "..X..", "..X.."],
    "O": [".XXX.", "X...X", "X...X", "X...X", "X...X", "X...X", ".XXX."],
    "R": ["XXXX.", "X...X", "X...X", "XXXX.", "X.X..", "X..X.", "X...X"],
    "Y": ["X...X", "X...X", ".X.X.", "..X..", "..X..", "..X..", "..X.."],
    "P": ["XXXX.", "X...X", "X...X", "XXXX.", "X....", "X....", "X...."],
    "S": [".XXXX", "X....", "X....", ".XXX.", "....X", "....X", "XXXX."],
    "!": ["..X..", "..X..", "..X..", "..X..", "..X..", ".....", "..X.."],
}


def title(text, depth=1.1):
    """Each horizontal run of lit pixels becomes one rounded bar; a darker,
    slightly larger copy sits behind as the letters' outline."""
    parts = []
    advance = 6
    width = len(text) * advance - 1
    for index, letter in enumerate(text):
        rows = FONT[letter]
        for r, row in enumerate(rows):
            c = 0
            while c < 5:
                if row[c] != "X":
                    c += 1
                    continue
                start = c
                while c < 5 and row[c] == "X":
                    c += 1
                length = c - start
                x = index * advance + start + length / 2 - width / 2
                y = 3 - r
                # Plain boxes meet without seams, so a letter's face reads as one piece.
                parts.append({"shape": "box", "size": [length + 0.0, 1.0, depth], "position": [x, y, 0]})
                parts.append({"shape": "roundedBox", "size": [length + 0.45, 1.45, depth * 0.6], "radius": 0.4,
                              "segments": 2, "position": [x, y, depth * 0.45], "material": 1})
    return {"parts": parts}


def gift_box():
    gold = 1
    return {"parts": [
        {"shape": "roundedBox", "size": [1.6, 1.2, 1.6], "radius": 0.12, "segments": 3, "position": [0, 0.6, 0]},
        {"shape": "roundedBox", "size": [1.8, 0.36, 1.8], "radius": 0.12, "segments": 3, "position": [0, 1.32, 0]},
        {"shape": "box", "size": [0.34, 1.22, 1.62], "position": [0, 0.6, 0], "material": gold},
        {"shape": "box", "size": [1.62, 1.22, 0.34], "position": [0, 0.6, 0], "material": gold},
        {"shape": "box", "size": [0.36, 0.38, 1.82], "position": [0, 1.32, 0], "material": gold},
        {"shape": "box", "size": [1.82, 0.38, 0.36], "position": [0, 1.32, 0], "material": gold},
        {"shape": "torus", "radius": 0.3, "tube": 0.09, "segments": 24, "sides": 10, "position": [-0.3, 1.72, 0],
         "rotation": [0, 0, 70], "material": gold},
        {"shape": "torus", "radius": 0.3, "tube": 0.09, "segments": 24, "sides": 10, "position": [0.3, 1.72, 0],
         "rotation": [0, 0, -70], "material": gold},
        {"shape": "sphere", "radius": 0.16, "segments": 16, "rings": 10, "position": [0, 1.58, 0], "material": gold},
    ]}


def write(name, mesh):
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, name + ".json"), "w") as f:
        json.dump(mesh, f, indent=1)
        f.write("\n")
    print("wrote", name, len(mesh["parts"]), "parts")


if __name__ == "__main__":
    write("TitleVictory", title("VICTORY!"))
    write("TitleDefeat", title("OOPS!"))
    write("GiftBox", gift_box())

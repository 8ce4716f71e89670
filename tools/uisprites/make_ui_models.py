#!/usr/bin/env python3
"""Writes the 3D reward box that the finish page previews, as a primitive
mesh under assets/meshes/ui/. The pages' 3D titles come from the interface
font and are written by the titlemodels tool (tools/titlemodels).

    python3 tools/uisprites/make_ui_models.py
"""
import json
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "meshes", "ui")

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
    write("GiftBox", gift_box())

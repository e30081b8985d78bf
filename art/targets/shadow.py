"""The soft round shadow laid on the ground under a prop that casts none of its own: rings of see-through
shade, each smaller one over the last, so that it darkens towards the middle and fades out at its rim."""

from math import cos, sin, tau

import kit

MODEL = "Models/Targets/shadow_plane"
MATERIAL = "Materials/Effects/Shade"
# The outer radius (units), the number of rings, and the shade that each ring adds.
RADIUS, RINGS, SIDES = 0.9, 4, 24
RING_SHADE = "#14110e30"
# Each ring lies this much above the one below it, so that none of them fights another for the same depth.
LIFT = 0.002


def disc(radius, height):
    points = [(radius * cos(tau * i / SIDES), height, -radius * sin(tau * i / SIDES)) for i in range(SIDES)]
    return kit.polygon(points, RING_SHADE, facing=(0, 1, 0))


def make():
    blob = kit.join(disc(RADIUS * (1 - ring / RINGS * 0.7), ring * LIFT) for ring in range(RINGS))
    kit.export_model(MODEL, kit.to_object("blob", blob))
    kit.write_json(f"{MATERIAL}.mat.json", {"shader": "Unlit/Transparent"})
    kit.write_json("UnPack/ShadowPlane.json", {
        "name": "ShadowPlane",
        "components": {"MeshRenderer": {"mesh": f"{MODEL}#blob", "material": MATERIAL}}})

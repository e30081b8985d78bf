"""The ring target: a ten-ring face on a straw boss, on a wooden easel.

The template's root stands on the ground; the face's centre is FACE_HEIGHT above it and looks at the
shooter (along -z). Under the node "face":
  rings/1 ... rings/10   the score colliders, ring 1 the gold centre; each smaller ring a little nearer the
                         shooter, so that a ray meets the smallest ring it passes through first
  score/1 ... score/10   a glow over each ring, hidden until the ring is hit and blinks
  root, center           where stuck arrows are held, and the middle of the face for effects
The node "shatter", above the face, holds the hit-point bar. The node "body" carries the whole target, for
the clips that move it.
"""

from math import cos, sin, tau

import kit
from kit import bar, cylinder, join, lathe, polygon, shade

MODEL = "Models/Targets/ring_target"
GLOW_MODEL = "Models/Targets/ring_glow"
TEMPLATE = "Prefabs/Targets/ring_target.json"

FACE_RADIUS = 1.8
FACE_HEIGHT = 4.5
RINGS = 10
SIDES = 36
LINE = 0.014  # The width of the line round each ring.
RING_STEP = 0.006  # How much nearer the shooter each smaller ring's collider stands.

GOLD, RED, BLUE, BLACK, WHITE = "#ffd21a", "#ec2a22", "#178ce8", "#26262d", "#f7f5ee"
STRAW, WOOD = "#d5b163", "#8e6a44"


def ring_colour(ring):
    """Ring 1 is the centre: two rings of gold, then red, blue, black and white."""
    return [GOLD, GOLD, RED, RED, BLUE, BLUE, BLACK, BLACK, WHITE, WHITE][ring - 1]


def radius(ring):
    return FACE_RADIUS * ring / RINGS


def annulus(inner, outer, colour, z=0.0, sides=SIDES):
    """A flat band facing the shooter."""
    def point(r, i):
        a = tau * (i + 0.5) / sides
        return (r * cos(a), r * sin(a), z)
    if inner <= 0:
        return polygon([point(outer, i) for i in range(sides)], colour, facing=(0, 0, -1))
    return join(polygon([point(inner, i), point(outer, i), point(outer, i + 1), point(inner, i + 1)], colour,
                        facing=(0, 0, -1)) for i in range(sides))


def face():
    bands = []
    for ring in range(1, RINGS + 1):
        colour = ring_colour(ring)
        line = "#e9e9e6" if colour == BLACK else "#2a2a2f"
        bands.append(annulus(radius(ring - 1), radius(ring) - LINE, colour))
        bands.append(annulus(radius(ring) - LINE, radius(ring), line))
    spot = annulus(0, 0.025, "#2a2a2f", z=-0.002, sides=8)
    return join(bands) + spot


def boss():
    """The straw bale behind the face, seen as a thick round cushion."""
    profile = [(0.0, 0.02), (1.9, 0.02), (2.02, 0.12), (2.06, 0.4), (2.0, 0.7), (1.85, 0.78), (0.0, 0.78)]
    bale = lathe(profile, STRAW, sides=SIDES).turned(x=90)

    def straw(point, colour):
        return shade(colour, 0.9 + 0.1 * sin(point.z * 19) * cos(point.x * 3 + point.y * 2))
    return bale.graded(straw).smooth(False)


def stand():
    legs = [bar((-1.35, 0, 0.2), (-0.9, FACE_HEIGHT + 0.9, 0.85), 0.2, WOOD),
            bar((1.35, 0, 0.2), (0.9, FACE_HEIGHT + 0.9, 0.85), 0.2, WOOD),
            bar((0, 0, 3.2), (0, FACE_HEIGHT + 1.6, 0.95), 0.2, shade(WOOD, 0.9))]
    rest = bar((-1.4, FACE_HEIGHT - 2.1, 0.72), (1.4, FACE_HEIGHT - 2.1, 0.72), 0.24, shade(WOOD, 0.85))
    cap = bar((-0.95, FACE_HEIGHT + 0.85, 0.86), (0.95, FACE_HEIGHT + 0.85, 0.86), 0.16, shade(WOOD, 0.85))
    feet = join(cylinder(0.2, 0.08, shade(WOOD, 0.7), sides=6).at(x, 0, z) for x, z in ((-1.35, 0.2), (1.35, 0.2),
                                                                                         (0, 3.2)))
    return join(legs) + rest + cap + feet + boss().at(y=FACE_HEIGHT)


def make():
    look = kit.to_object("ring_target")
    kit.to_object("stand", stand(), parent=look)
    kit.to_object("face", face().at(y=FACE_HEIGHT), parent=look)
    kit.export_model(MODEL, look)
    kit.clear_scene()
    glows = kit.to_object("ring_glow")
    for ring in range(1, RINGS + 1):
        kit.to_object(f"glow{ring}", annulus(radius(ring - 1), radius(ring), "#ffffff", z=-0.03), parent=glows)
    kit.export_model(GLOW_MODEL, glows)
    write_template()


def write_template():
    kit.write_json("Materials/Targets/RingGlow.mat.json",
                   {"shader": "Unlit/Additive", "values": {"_Color": "#fff4c8d0"}})
    colliders = [{"name": str(ring), "tag": "target", "components": {"CylinderCollider": {
        "center": [0, 0, -RING_STEP * (RINGS + 1 - ring)], "radius": radius(ring), "height": 0.04,
        "direction": "Z"}}} for ring in range(1, RINGS + 1)]
    glows = [{"name": str(ring), "active": False, "components": {"MeshRenderer": {
        "mesh": f"{GLOW_MODEL}#glow{ring}", "material": "Materials/Targets/RingGlow", "sortingOrder": 1}}}
        for ring in range(1, RINGS + 1)]
    # Effects and sounds come from TargetEffectData row 1, the ring scores from TargetScore group 1.
    target_data = {"shape": {"center": "body/face/center", "ShatterPosNode": "body/shatter"},
                   "TargetEffectID": 1, "TargetScoreAreaGroupID": 1,
                   "colliders": [f"body/face/rings/{ring}" for ring in range(1, RINGS + 1)]}
    template = {"name": "ring_target", "components": {"TargetData": target_data}, "children": [{"name": "body", "children": [
        {"name": "look", "model": MODEL},
        {"name": "face", "position": [0, FACE_HEIGHT, 0], "children": [
            {"name": "rings", "children": colliders},
            {"name": "score", "children": glows},
            {"name": "boss", "tag": "grass", "components": {"CylinderCollider": {
                "center": [0, 0, 0.4], "radius": 2.05, "height": 0.76, "direction": "Z"}}},
            {"name": "root"},
            {"name": "center"}]},
        {"name": "stand", "tag": "wood", "position": [0, (FACE_HEIGHT - 2.1) / 2, 1.2],
         "components": {"BoxCollider": {"size": [2.6, FACE_HEIGHT - 2.1, 1.6]}}},
        {"name": "shatter", "position": [0, FACE_HEIGHT + 2.6, 0]}]}]}
    kit.write_json(TEMPLATE, template)

"""Targets that break: bottles, plates and fruit that an arrow passes through, and crates, barrels and a
propane tank that take several arrows, shown with a hit-point bar.

Every template holds its intact look and, hidden, the pieces it breaks into; each piece carries a
kinematic body and a box collider, so that when the target breaks the pieces fly, fall and come to rest on
the ground. The template's root stands on the ground (or on whatever it is placed on) and faces the
shooter along -z. Under the root:
  body/rings/1     the score collider (one ring: a breakable scores as a whole; a prop's is ring 2)
  body/score/1     the ring node that the hit blinks (empty: a breakable has no glow)
  body/center      the middle, for effects
  body/breakup     the player that blows the pieces away (bottles, plates and props), or
  body/1           the fruit itself, with its pieces under "Parts inner" (fruit)
  body/shatter     where the hit-point bar floats (props only)
"""

from math import tau

import kit
from kit import box, cylinder, join, lathe, shade, sphere

from . import props
from .shards import centred, shell_pieces

MODELS = "Models/Targets/"
TEMPLATES = "Prefabs/Targets/"

GLASS_GREEN, GLASS_BROWN, LABEL = "#2f8a4c", "#8a4a1c", "#efe3c2"
CLAY, CLAY_RIM = "#e0683a", "#f3c24a"
WOOD, WOOD_DARK, IRON = "#b07a42", "#6d4a28", "#4a4d55"
RED_PAINT, TANK_WHITE = "#c9302a", "#e8e8e2"


# Shapes: each gives (whole mesh, list of piece meshes).

def bottle(colour):
    profile = [(0.0, 0.0), (0.26, 0.0), (0.28, 0.04), (0.28, 0.72), (0.24, 0.84), (0.11, 0.98), (0.09, 1.2),
               (0.11, 1.24), (0.0, 1.24)]
    body = lathe(profile, colour, sides=16).smooth()
    label = cylinder(0.285, 0.3, LABEL, sides=16, caps=False).at(y=0.3)
    pieces = shell_pieces(profile[1:-1], colour, sectors=5, bands=3, thickness=0.25)
    return body + label, pieces


def plate():
    """A clay plate stood on its rim, facing the shooter."""
    profile = [(0.0, 0.0), (0.5, 0.0), (0.55, 0.08), (0.1, 0.1), (0.0, 0.1)]
    face = lathe(profile, CLAY, sides=20).painted(CLAY_RIM, where=lambda f: f.centre.y > 0.07)
    turn = dict(x=-90)
    pieces = [p.turned(**turn) for p in shell_pieces([(0.55, 0.0), (0.55, 0.1)], CLAY, sectors=7, bands=1,
                                                     thickness=1.0, inner_colour=shade(CLAY, 0.7))]
    return face.turned(**turn), pieces


def fruit(skin, flesh, radius, squash=1.0, stalk=None):
    whole = sphere(radius, skin, sides=14, rings=8).scaled(1, squash, 1).at(y=radius * squash)
    if stalk:
        whole += cylinder(0.03, radius * 0.35, stalk, sides=5).at(y=radius * squash * 1.9)
    profile = [(radius * 0.02, 0.0)] + [(radius * max(abs((1 - (2 * i / 8 - 1) ** 2)) ** 0.5, 0.05), 2 * radius *
                                        squash * i / 8) for i in range(1, 8)] + [(radius * 0.02, 2 * radius * squash)]
    pieces = shell_pieces(profile, skin, sectors=6, bands=2, thickness=1.0, inner_colour=flesh)
    return whole, pieces


def crate():
    size = 1.6
    whole = box((size, size, size), WOOD, bevel=0.03)
    frame = join(box((size + 0.02, 0.18, 0.18), WOOD_DARK).at(y=y, z=z) for y in (-0.71, 0.71)
                 for z in (-0.71, 0.71))
    frame += join(box((0.18, size + 0.02, 0.18), WOOD_DARK).at(x=x, z=z) for x in (-0.71, 0.71)
                  for z in (-0.71, 0.71))
    mark = cylinder(0.3, 0.02, RED_PAINT, sides=16).turned(x=-90).at(z=-size / 2 - 0.01)
    planks = []
    for side in range(4):
        for plank in range(4):
            slat = box((size / 4 - 0.02, size, 0.1), shade(WOOD, 0.9 + 0.05 * plank)).at(
                x=-size / 2 + size / 8 + plank * size / 4, z=-size / 2 + 0.05)
            planks.append(slat.turned(y=90 * side))
    for y in (-1, 1):
        planks += [box((size, 0.1, size / 2 - 0.02), WOOD).at(y=y * (size / 2 - 0.05), z=z) for z in (-0.4, 0.4)]
    return (whole + frame + mark).at(y=size / 2), [p.at(y=size / 2) for p in planks]


def barrel():
    profile = [(0.55, 0.0), (0.66, 0.4), (0.7, 0.8), (0.66, 1.2), (0.55, 1.6)]
    body = lathe([(0.0, 0.0)] + profile + [(0.0, 1.6)], RED_PAINT, sides=18).smooth()
    hoops = join(cylinder(r + 0.015, 0.08, IRON, sides=18, caps=False).at(y=y)
                 for r, y in ((0.56, 0.06), (0.67, 0.42), (0.67, 1.1), (0.56, 1.46)))
    pieces = shell_pieces(profile, RED_PAINT, sectors=8, bands=2, thickness=0.18, inner_colour=IRON, twist=0)
    return body + hoops, pieces


def propane_tank():
    profile = [(0.0, 0.0), (0.3, 0.02), (0.42, 0.16), (0.45, 0.35), (0.45, 1.15), (0.42, 1.34), (0.3, 1.48),
               (0.0, 1.5)]
    body = lathe(profile, TANK_WHITE, sides=18).smooth()
    collar = cylinder(0.2, 0.2, IRON, sides=10).at(y=1.48) + cylinder(0.05, 0.12, "#c8a23c", sides=6).at(y=1.68)
    stripe = cylinder(0.455, 0.12, RED_PAINT, sides=18, caps=False).at(y=0.9)
    pieces = shell_pieces(profile[1:-1], TANK_WHITE, sectors=6, bands=3, thickness=0.15, inner_colour=IRON)
    return body + collar + stripe, pieces


# Kinds: how each is made, scored and broken.

KINDS = {
    "bottle_green": dict(shape=lambda: bottle(GLASS_GREEN), player="explode", radius=0.3, height=1.24, tag="target"),
    "bottle_brown": dict(shape=lambda: bottle(GLASS_BROWN), player="explode", radius=0.3, height=1.24, tag="target"),
    "plate": dict(shape=plate, player="explode", radius=0.56, height=0.12, tag="target", standing=True),
    "fruit_apple": dict(shape=lambda: fruit("#c8242c", "#f4eec0", 0.3, 0.95, "#5a3a1a"), player="fruit",
                        radius=0.3, height=0.6, tag="target"),
    "fruit_orange": dict(shape=lambda: fruit("#f28a16", "#f7b348", 0.32), player="fruit", radius=0.32,
                         height=0.64, tag="target"),
    "fruit_watermelon": dict(shape=lambda: fruit("#2e7d32", "#e8404a", 0.55, 0.8), player="fruit", radius=0.55,
                             height=0.88, tag="target"),
    "crate": dict(shape=crate, player="shatter", size=(1.6, 1.6, 1.6), tag="target", bar=2.4),
    "barrel": dict(shape=barrel, player="shatter", radius=0.7, height=1.6, tag="target", bar=2.4),
    "propane_tank": dict(shape=propane_tank, player="shatter", radius=0.45, height=1.7, tag="target", bar=2.4),
}

# How the pieces fly: a bottle bursts, a prop is blown apart. The push is an impulse on each piece, so with
# the pieces' masses it sets their speed: a few units a second, enough to scatter them about the target
# without throwing them down the range.
BURST = dict(Force=2, Torque=40, Radius=3, animTime=8)
BLAST = dict(Force=10, Torque=30, Radius=4, animTime=8)
# Kilograms of a piece: glass, clay and fruit, and the wood and metal of a prop.
LIGHT_PIECE, HEAVY_PIECE = 0.3, 2.0


def make_kind(name):
    kind = KINDS[name]
    whole, pieces = kind["shape"]()
    model = MODELS + name
    root = kit.to_object(name)
    kit.to_object("whole", whole, parent=root)
    placed = []
    for index, piece in enumerate(pieces):
        mesh, middle, size = centred(piece)
        kit.to_object(f"p{index}", mesh, parent=root)
        placed.append((f"p{index}", middle, size))
    kit.export_model(model, root)
    kit.write_json(TEMPLATES + name + ".json", template(name, kind, model, placed))
    if name in props.PROPS:
        props.make_prop(name, model, placed, kind["size"][1] if "size" in kind else kind["height"])


def shown(model, part):
    """A renderer of one part of the model. A renderer named in a template has no material of its own, so it
    names the lit, vertex-coloured one that the model's parts use."""
    return {"mesh": f"{model}#{part}", "material": "Materials/Lit"}


def piece_node(model, name, middle, size, active, mass=LIGHT_PIECE):
    # A piece lies in the way of no shot: the aim passes it by for the targets behind.
    return {"name": name, "active": active, "layer": "Ignore Raycast", "position": [middle.x, middle.y, middle.z],
            "components": {"MeshRenderer": shown(model, name),
                           "Rigidbody": {"isKinematic": True, "mass": mass, "bounciness": 0.1},
                           "BoxCollider": {"size": [max(size.x, 0.05), max(size.y, 0.05), max(size.z, 0.05)]}}}


def score_collider(kind):
    """The one ring of a breakable: its whole body."""
    if "size" in kind:
        w, h, d = kind["size"]
        return {"BoxCollider": {"center": [0, h / 2, 0], "size": [w, h, d]}}
    if kind.get("standing"):
        return {"CylinderCollider": {"center": [0, kind["radius"], 0], "radius": kind["radius"],
                                     "height": kind["height"], "direction": "Z"}}
    return {"CylinderCollider": {"center": [0, kind["height"] / 2, 0], "radius": kind["radius"],
                                 "height": kind["height"]}}


def template(name, kind, model, pieces):
    player = kind["player"]
    middle = kind["size"][1] / 2 if "size" in kind else (kind["radius"] if kind.get("standing") else
                                                         kind["height"] / 2)
    shape = {"center": "body/center"}
    # A prop's only collider is its second ring: the first, never hit, sets its hit points above one arrow's
    # score, so that it takes several.
    ring = {"name": "2" if player == "shatter" else "1", "tag": kind["tag"], "components": score_collider(kind)}
    ring_path = "body/rings/" + ring["name"]
    body = [{"name": "rings", "children": [ring] if player != "fruit" else []},
            {"name": "score", "children": [{"name": "1"}]},
            {"name": "center", "position": [0, middle, 0]}]
    names = [piece for piece, _, _ in pieces]
    if player == "fruit":
        # The fruit is its own score collider: bursting switches it off with its look.
        fruit_node = {"name": "1", "tag": kind["tag"], "components": {
            "MeshRenderer": shown(model, "whole"), **score_collider(kind),
            "PhysicalFruit": {"destroyAfterSeconds": 6, "defaultExplosionForce": 240}},
            "children": [{"name": "Parts inner", "active": False,
                          "children": [piece_node(model, *p, True) for p in pieces]}]}
        body.append(fruit_node)
        shape["aniPlayer"] = "body/1"
        colliders = ["body/1"]
    else:
        values = BLAST if player == "shatter" else BURST
        breakup = {"name": "breakup", "components": {"GeneralExplode": {
            "goParts": names, "MatrixFlag": "FullMatrix", "ForceAttenuateCurve": [[0, 1], [1, 0.35]],
            "matrixRenderer": ["whole"], "matrixCollider": ["../rings/" + ring["name"]], **values}},
            "children": [{"name": "whole", "components": {"MeshRenderer": shown(model, "whole")}}] +
            [piece_node(model, *p, False, HEAVY_PIECE if player == "shatter" else LIGHT_PIECE) for p in pieces]}
        body.append(breakup)
        colliders = [ring_path]
        if player == "shatter":
            shape["ShatterPosNode"] = "body/shatter"
            body.append({"name": "shatter", "position": [0, kind["size"][1] if "size" in kind else kind["height"], 0]})
            body[-1]["position"][1] += kind["bar"] - 1.6
        else:
            shape["aniPlayer"] = "body/breakup"
    return {"name": name, "components": {"TargetData": {
        "shape": shape, "TargetEffectID": EFFECTS[name], "TargetScoreAreaGroupID": SCORES[player],
        "colliders": colliders}}, "children": [{"name": "body", "children": body}]}


# Rows of TargetEffectData and TargetScore groups that the templates name.
EFFECTS = {"bottle_green": 400, "bottle_brown": 400, "plate": 401, "fruit_apple": 402, "fruit_orange": 402,
           "fruit_watermelon": 402, "crate": 403, "barrel": 404, "propane_tank": 404}
SCORES = {"explode": 400, "fruit": 400, "shatter": 401}


def make():
    for name in KINDS:
        kit.clear_scene()
        make_kind(name)
    kit.clear_scene()
    bench()
    kit.clear_scene()
    props.make_blast()


def bench():
    """A long plank on trestles that a row of bottles stands on, its top BENCH_HEIGHT up."""
    top = box((1.0, 0.16, BENCH_LENGTH), WOOD, bevel=0.03).at(y=BENCH_HEIGHT - 0.08, z=BENCH_LENGTH / 2 - 0.6)
    legs = join(box((0.14, BENCH_HEIGHT - 0.16, 0.14), WOOD_DARK).at(x=x, y=(BENCH_HEIGHT - 0.16) / 2, z=z)
                for x in (-0.4, 0.4) for z in (-0.3, BENCH_LENGTH / 2 - 0.6, BENCH_LENGTH - 0.9))
    braces = join(box((0.9, 0.1, 0.1), WOOD_DARK).at(y=1.2, z=z) for z in (-0.3, BENCH_LENGTH / 2 - 0.6,
                                                                          BENCH_LENGTH - 0.9))
    model = MODELS + "bottle_bench"
    kit.export_model(model, kit.to_object("bottle_bench", top + legs + braces))
    # The eye looks up at the plank, so its front edge lies across the lower halves of the bottles behind the
    # first: it takes no arrows, or a shot at a bottle that shows would end in the wood.
    kit.write_json(TEMPLATES + "bottle_bench.json", {"name": "bottle_bench", "components": {"TargetData": {
        "shape": {}, "TargetEffectID": 0}}, "children": [{"name": "look", "model": model}]})


BENCH_HEIGHT = 4.0
BENCH_LENGTH = 8.0

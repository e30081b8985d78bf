"""The armed rounds: the gunman, the bomb thrower, the boxer and the hostage, the riot shield, the bomb that
an arrow sets off, the bullet and the thrown bomb, the blast, the cracked screen, and the clip by which a
stage's spawn point springs up.

A figure's template (Prefabs/Targets/<kind>.json) carries the target and the terrorist; its node "body" is
the rigged model and plays the clips idle, wait, hit, death and reaction. The collider "1" is the head and
"2" the body, scored apart by TargetScore group 700; a hostage has no "score" node, so it never counts as
a target to clear. A level's stage (stage_<level>, with its spawn points, shields and kegs) is made by the
build from the waves in the level's file; the meshes and the clip that it names are made here.
"""

import subprocess
from math import cos, pi, sin
from random import Random

from effects.make import TOWARDS_SHOOTER, burst, chips, effect, flash, puff
from equipment import rig
from kit import RESOURCES, box, cylinder, export_model, extrude, join, sphere, to_object, torus, tube, write_json
from kit import clear_scene
from villains import figure

MODELS = "Models/Targets"
PREFABS = "Prefabs/Targets"
CLIPS = "Prefabs/Targets/Clips"
LIT = "Materials/Lit"  # Vertex colours in the sun, for the props that a template draws by their mesh.
HEAD_SCORE_GROUP = 700  # TargetScore: ring 1 the head, ring 2 the body.
VILLAIN_EFFECTS, HOSTAGE_EFFECTS = 700, 701  # TargetEffectData rows.

LOOKS = {
    "villain_gun": figure.Look(shirt="#2f62b8", trousers="#262b36", boots="#1c1c20", mask="#c8242b"),
    "villain_bomb": figure.Look(shirt="#8a3fc0", trousers="#2d2a36", boots="#1c1c20", mask="#1d1d22",
                                eyes="#ffe66a"),
    "villain_boxer": figure.Look(shirt="#e0502a", trousers="#263a8a", boots="#f4f4f4", mask="#1d1d22",
                                 gloves="#d8262a"),
    "hostage": figure.Look(shirt="#f7f3e6", trousers="#4f8fd6", boots="#7a4a2a", hair="#6b3e1e",
                           belt="#7a4a2a"),
}


# Poses, as turns of bones in degrees. An arm turned by +x about its shoulder swings forward, at the shooter;
# an arm's z is given as a turn inwards, whichever its side.

def pose(**bones):
    return {bone: {"turn": turn[:3], "shift": turn[3:] or (0, 0, 0)} for bone, turn in bones.items()}


def arms(right, left, **rest):
    """Each arm's turn; a positive z brings either arm in across the chest."""
    def inward(turn, side):
        return (turn[0], turn[1], -turn[2] * side, *turn[3:])
    return pose(arm_r=inward(right, 1), arm_l=inward(left, -1), **rest)


READY = {
    "villain_gun": arms((55, 0, 30), (60, 0, 45)),
    "villain_bomb": arms((60, 0, 5), (25, 0, -15)),
    "villain_boxer": arms((80, 0, 30), (75, 0, 30)),
    "hostage": arms((30, 0, 28), (30, 0, 28)),
}


def idle(kind):
    """A loop of breathing about the ready pose; the boxer bounces on his toes."""
    ready = READY[kind]
    lift = 0.1 if kind == "villain_boxer" else 0.03

    def with_body(y, nod):
        keyed = {bone: dict(change) for bone, change in ready.items()}
        keyed["hips"] = {"turn": (0, 0, 0), "shift": (0, y, 0)}
        keyed["head"] = {"turn": (nod, 6 if kind == "hostage" else 0, 0), "shift": (0, 0, 0)}
        return keyed

    return [(0, with_body(0, 0)), (0.5 if kind == "villain_boxer" else 1.0, with_body(-lift, 4)),
            (1.0 if kind == "villain_boxer" else 2.0, with_body(0, 0))]


def wait(kind):
    """The wind-up before an attack, which ends where the attack begins."""
    ready = READY[kind]
    if kind == "villain_gun":
        aim = arms((92, 0, 4), (88, 0, 22), chest=(0, -8, 0))
        return [(0, ready), (0.35, aim), (0.5, aim)]
    if kind == "villain_bomb":
        back = arms((-70, 0, -20), (60, 0, 20), chest=(-12, 20, 0))
        throw = arms((150, 0, 8), (20, 0, -10), chest=(14, -10, 0))
        return [(0, ready), (0.45, back), (0.6, back), (0.8, throw)]
    if kind == "villain_boxer":
        # The blow lands 1.17 s after the wind-up starts.
        cock = arms((60, 0, 10), (80, 0, 35), chest=(0, 30, 0))
        punch = arms((95, 0, 5), (70, 0, 40), chest=(8, -30, 0), hips=(0, 0, 0, 0, 0, -1.2))
        return [(0, ready), (0.5, arms((80, 0, 30), (75, 0, 30), hips=(0, 0, 0, 0, -0.1, 0))),
                (0.95, cock), (1.17, punch), (1.4, punch), (1.8, ready)]
    plead = arms((70, 0, 20), (70, 0, 20), head=(0, 25, 0))
    return [(0, ready), (0.4, plead), (0.8, arms((70, 0, 20), (70, 0, 20), head=(0, -25, 0))), (1.2, ready)]


def hit(kind):
    ready = READY[kind]
    flinch = {**ready, **pose(chest=(-14, 0, 8), head=(-20, 0, 0))}
    return [(0, ready), (0.1, flinch), (0.4, ready)]


def death(kind):
    """Knocked flat on the back: the body turns about the hips and drops to the ground."""
    ready = READY[kind]
    down = arms((150, 0, -70), (150, 0, -70), hips=(-88, 0, 0, 0, -2.1, 0), head=(20, 0, 0),
                leg_l=(12, 0, 0), leg_r=(6, 0, 0))
    sway = arms((110, 0, -40), (110, 0, -40), hips=(-40, 0, 0, 0, -0.6, 0))
    return [(0, ready), (0.25, sway), (0.6, down), (0.7, {**down, "hips": {"turn": (-84, 0, 0),
                                                                            "shift": (0, -2.05, 0)}}),
            (0.85, down)]


def reaction(kind):
    """A rescued hostage waves thanks, then runs off to the side."""
    cheer = arms((170, 0, -25), (170, 0, -25))
    wave = arms((170, 0, -45), (170, 0, -45))
    keys = [(0, READY[kind]), (0.3, cheer), (0.5, wave), (0.7, cheer), (0.9, wave)]
    for step in range(6):
        stride = 35 if step % 2 else -35
        keys.append((1.1 + 0.2 * step, pose(hips=(0, -90, 0, 1.5 * (step + 1), 0.1 * (step % 2), 0),
                                            leg_l=(stride, 0, 0), leg_r=(-stride, 0, 0),
                                            arm_l=(-stride, 0, -10), arm_r=(stride, 0, 10))))
    return keys


def clips(kind):
    return {"idle": idle(kind), "wait": wait(kind), "hit": hit(kind), "death": death(kind),
            "reaction": reaction(kind)}


WRAPS = {"idle": "Loop", "wait": "ClampForever", "hit": "Once", "death": "ClampForever",
         "reaction": "ClampForever"}


# What they carry

def gun():
    """A stubby drum-fed gun, held at the right hand, pointing at the shooter."""
    metal, wood = "#2b2e33", "#7a4a26"
    barrel = cylinder(0.06, 0.9, metal, sides=8).turned(x=90).at(0, 0.1, -0.55)
    body = box((0.16, 0.22, 0.6), metal, bevel=0.03).at(0, 0.1, -0.05)
    drum = cylinder(0.2, 0.12, metal, sides=12).turned(z=90).at(0, -0.06, -0.15)
    stock = box((0.12, 0.2, 0.5), wood, bevel=0.04).at(0, 0.02, 0.42)
    grip = box((0.1, 0.26, 0.12), wood, bevel=0.03).at(0, -0.12, 0.12)
    return barrel + body + drum + stock + grip


def bomb_ball(lit=True):
    """A round black bomb with a brass cap and a fuse."""
    ball = sphere(0.34, "#25262b", sides=12, rings=7)
    shine = sphere(0.1, "#6c707a", sides=6, rings=3).at(-0.14, 0.16, -0.22)
    cap = cylinder(0.12, 0.12, "#c9a440", sides=8).at(0, 0.32, 0)
    fuse = tube([(0, 0.42, 0), (0.05, 0.52, 0), (0.12, 0.56, 0)], 0.025, "#b8a47a", sides=5)
    spark = sphere(0.07, "#ffcc33", sides=6, rings=3).at(0.13, 0.57, 0) if lit else join([])
    return ball + shine + cap + fuse + spark


def tracer():
    """A bullet's glowing streak, pointing along -z."""
    return (cylinder(0.05, 1.2, "#fff2a0", sides=6, top=0.015).turned(x=-90)
            + cylinder(0.08, 0.2, "#ffb040", sides=6).turned(x=-90))


def held(kind):
    """The prop in the right hand at rest, tied to that arm's bone."""
    x, y, z = figure.hand(1)
    if kind == "villain_gun":
        return [gun().turned(x=-90).at(x, y - 0.05, z).bone("arm_r")]
    return []


def figure_model(kind):
    look = LOOKS[kind]
    extras = held(kind)
    if kind == "hostage":
        # Hands tied: a coil of rope round each wrist.
        extras += [torus(0.17, 0.05, "#c8a060", sides=10, rings=4).at(*figure.hand(s)).bone(bone)
                   for s, bone in ((-1, "arm_l"), (1, "arm_r"))]
    skeleton = figure.build(kind, figure.body(look, extras), clips(kind))
    export_model(f"{MODELS}/{kind}", skeleton, **rig.export_options())


def props():
    """The thrown bomb, the bullet, the shield whole and broken, the bomb that an arrow sets off."""
    root = to_object("villain_props")
    to_object("bomb", bomb_ball(), parent=root)
    to_object("tracer", tracer(), parent=root)
    to_object("shield", shield(), parent=root)
    to_object("shield_broken", shield_broken(), parent=root)
    to_object("powder_keg", powder_keg(), parent=root)
    export_model(f"{MODELS}/villain_props", root)


# The build sizes a stage's shield collider to these (tools/pack/stages.py): change both together.
SHIELD_WIDTH, SHIELD_HEIGHT = 2.4, 4.1


SHIELD_BODY, SHIELD_RIM, SHIELD_WINDOW, SHIELD_FOOT = "#6a8092", "#1b1f24", "#9fd0e8", "#3a3f46"
SHIELD_CORNER = 0.45  # Radius of the upper corners; the lower ones are half as round.
SHIELD_SCUFFS = 14


def rounded_outline(width, height, top, bottom, steps=5):
    """A rectangle from y = 0 up whose upper and lower corners are rounded by radii `top` and `bottom`."""
    points = []
    for cx, cy, radius, start in ((width / 2, height, top, 0), (-width / 2, height, top, 90),
                                  (-width / 2, 0, bottom, 180), (width / 2, 0, bottom, 270)):
        x = cx - radius if cx > 0 else cx + radius
        y = cy - radius if cy > 0 else cy + radius
        if radius == 0:
            points.append((cx, cy))
            continue
        points += [(x + radius * cos(pi * (start + 90 * i / steps) / 180),
                    y + radius * sin(pi * (start + 90 * i / steps) / 180)) for i in range(steps + 1)]
    return points


def shield_face(width, height, broken=False):
    """The riot shield as the shooter sees it, standing on its feet: a dark rounded panel in a rubber rim,
    with a window slot, a stripe and scuffs on its face (towards -z) and a handle behind. A broken one is
    cut square at `height`, without window or stripe, for its jagged teeth to stand on."""
    base = 0.25
    top_corner = 0 if broken else SHIELD_CORNER
    rim = extrude(rounded_outline(width + 0.1, height, top_corner, SHIELD_CORNER / 2), 0.12, SHIELD_RIM, bevel=0.04)
    panel = extrude(rounded_outline(width - 0.12, height - 0.12, max(top_corner - 0.06, 0), SHIELD_CORNER / 2 - 0.06),
                    0.1, SHIELD_BODY, bevel=0.03).at(0, 0.06, -0.03)
    face = rim.at(0, base, 0) + panel.at(0, base, 0)
    rand = Random(11)
    if not broken:
        window_w, window_h = width * 0.62, height * 0.16
        window = extrude(rounded_outline(window_w, window_h, window_h / 2, window_h / 2), 0.05, SHIELD_WINDOW,
                         bevel=0.015).at(0, base + height * 0.72, -0.09)
        glint = box((0.12, window_h * 0.8, 0.02), "#e8f7ff").turned(z=-30).at(-window_w * 0.25, base + height * 0.80,
                                                                              -0.12)
        frame = extrude(rounded_outline(window_w + 0.12, window_h + 0.12, window_h / 2 + 0.06, window_h / 2 + 0.06),
                        0.04, SHIELD_RIM).at(0, base + height * 0.72 - 0.06, -0.075)
        stripe = box((width - 0.3, 0.34, 0.03), "#f2f2f2", bevel=0.01).at(0, base + height * 0.45, -0.095)
        band = box((width - 0.3, 0.14, 0.03), "#2357c4", bevel=0.01).at(0, base + height * 0.45, -0.11)
        face = face + window + glint + frame + stripe + band
    # Scuffs: short pale and dark scratches, turned every way, on the face below the window.
    scuffs = []
    for _ in range(SHIELD_SCUFFS):
        length = rand.uniform(0.12, 0.4)
        colour = "#a7b6c2" if rand.random() < 0.6 else "#3e4a55"
        scuffs.append(box((length, 0.035, 0.01), colour).turned(z=rand.uniform(-60, 60))
                      .at(rand.uniform(-width / 2 + 0.3, width / 2 - 0.3),
                          base + rand.uniform(0.3, min(height * 0.65, height - 0.3)), -0.087))
    # The handle: two brackets on the back and the grip between them, a hand's width from the panel.
    grip_y = base + min(height * 0.5, height - 0.35)
    brackets = join(box((0.1, 0.1, 0.22), SHIELD_RIM, bevel=0.02).at(0, grip_y + s * 0.35, 0.17) for s in (-1, 1))
    grip = tube([(0, grip_y - 0.4, 0.27), (0, grip_y + 0.4, 0.27)], 0.06, "#1d2126", sides=8)
    feet = join(box((0.3, 0.25, 0.9), SHIELD_FOOT, bevel=0.05).at(s * width / 2.6, 0.12, 0.2) for s in (-1, 1))
    return face + join(scuffs) + brackets + grip + feet


def shield():
    return shield_face(SHIELD_WIDTH, SHIELD_HEIGHT)


def shield_broken():
    """The stump of the panel, its jagged teeth, and shards lying before it."""
    stump = shield_face(SHIELD_WIDTH, 1.2, broken=True)
    shards, rand = [], Random(7)
    for i in range(9):
        size = rand.uniform(0.25, 0.6)
        shard = box((size, 0.05, size * rand.uniform(0.5, 1.0)), SHIELD_BODY, bevel=0.01)
        shards.append(shard.turned(y=rand.uniform(0, 180)).at(rand.uniform(-1.6, 1.6), 0.03,
                                                             rand.uniform(-2.0, -0.3)))
    teeth = join(box((0.32, rand.uniform(0.2, 0.6), 0.1), SHIELD_BODY).turned(z=rand.uniform(-25, 25))
                 .at(-1.0 + 0.4 * i, 1.5, -0.03) for i in range(6))
    return stump + join(shards) + teeth


def powder_keg():
    """A red drum of explosives with a skull-less warning band: an arrow sets it off."""
    drum = cylinder(0.75, 1.7, "#c8262b", sides=16, bevel=0.05)
    bands = join(torus(0.76, 0.05, "#3a3a40", sides=16, rings=4).at(0, y, 0) for y in (0.2, 1.5))
    sign = box((0.9, 0.5, 0.06), "#ffd21a", bevel=0.03).at(0, 0.9, -0.74)
    flame = join(box((0.12, 0.3, 0.07), "#1d1d22", bevel=0.02).turned(z=a).at(0, 0.9, -0.78) for a in (-30, 30))
    fuse = tube([(0.2, 1.7, 0), (0.3, 1.95, -0.05), (0.45, 2.05, -0.1)], 0.035, "#b8a47a", sides=5)
    return drum + bands + sign + flame + fuse


# Templates

def figure_template(kind):
    hostage = kind == "hostage"
    head = {"name": "1", "tag": "target", "position": [0, figure.HEAD, 0],
            "components": {"SphereCollider": {"radius": figure.HEAD_RADIUS + 0.08}}}
    torso = {"name": "2", "tag": "target", "position": [0, 2.9, 0],
             "components": {"BoxCollider": {"size": [1.35, 2.5, 0.8]}}}
    bullet = None
    terrorist = {"type": {"villain_gun": "Gun", "villain_bomb": "Bomb", "villain_boxer": "Boxer",
                          "hostage": "Hostage"}[kind], "explodeHitScore": 0 if hostage else 10}
    children = [{"name": "hits", "children": [head, torso]}, {"name": "center", "position": [0, 3.4, 0]},
                {"name": "root", "position": [0, 3.4, 0]}]
    if not hostage:
        children.append({"name": "score", "children": [{"name": "1"}, {"name": "2"}]})
    if kind == "villain_gun":
        # Its first child is the flash, which fades as the bullet flies.
        bullet = {"name": "bullet", "position": [0.76, 3.9, -1.6], "active": False,
                  "components": {"MeshRenderer": {"mesh": f"{MODELS}/villain_props#tracer",
                                                  "material": "Materials/Effects/Additive"}},
                  "children": [{"name": "flash", "components": {"SpriteRenderer": {
                      "sprite": "UI/Match/muzzle_flash", "material": "Materials/Effects/Additive",
                      "sortingOrder": 2}}}]}
    elif kind == "villain_bomb":
        bullet = {"name": "bullet", "position": [0.8, 3.4, -1.25],
                  "components": {"MeshRenderer": {"mesh": f"{MODELS}/villain_props#bomb", "material": LIT}}}
    if bullet:
        children.append(bullet)
        terrorist["bullet"] = "bullet"
    animation = {"clips": {name: {"wrap": wrap} for name, wrap in WRAPS.items()}}
    # No place for a hit-point bar: a figure falls to one arrow in shatter mode too.
    target = {"shape": {"center": "center", "HitDeathNode": "body"},
              "TargetEffectID": HOSTAGE_EFFECTS if hostage else VILLAIN_EFFECTS,
              "TargetScoreAreaGroupID": HEAD_SCORE_GROUP, "colliders": ["hits/1", "hits/2"]}
    template = {"name": kind, "components": {"TargetData": target, "TargetTerrorist": terrorist},
                "children": [{"name": "body", "model": f"{MODELS}/{kind}",
                              "components": {"Animation": animation}}] + children}
    write_json(f"{PREFABS}/{kind}.json", template)


def pop_up_clip():
    """A spawn point springs up from lying flat, as a range's pop-up targets do."""
    write_json(f"{CLIPS}/pop_up.clip.json", {"tracks": {".": {
        "rotation.x": [[0, 90], [0.45, -8, "QuadOut"], [0.6, 0, "QuadInOut"]],
        "scale.y": [[0, 0.6], [0.45, 1.04, "QuadOut"], [0.6, 1]]}}})


# Effects

def hit_effects():
    """A knock on the head sees stars; a hit on the body raises dust from the cloth."""
    stars = burst(12, shape="Sphere", radius=0.2, lifetime=[0.5, 0.8], speed=[2, 4], gravity=2, drag=2,
                  size=[0.16, 0.26], sizeOverLife=[[0, 1], [1, 0.3]], colors=["#fff07a", "#ffffff"],
                  alphaOverLife=[[0, 1], [0.7, 1], [1, 0]], material="Materials/Effects/Additive")
    cloth = puff(["#d8d0c0", "#b8b0a0"], count=8, size=(0.35, 0.7), speed=(1, 2))
    write_json("Prefabs/Effect/effects/hit_head.json",
               effect("hit_head", {"stars": stars, "flash": flash("#ffffff", 1.4)}, TOWARDS_SHOOTER))
    write_json("Prefabs/Effect/effects/hit_body.json",
               effect("hit_body", {"puff": cloth, "flash": flash("#fff4d8", 1.0),
                                   "bits": chips(["#6a6a70", "#3a3f46"], count=8, speed=(3, 5))}, TOWARDS_SHOOTER))


def boom():
    """The blast of a bomb: a flash, a fireball that rolls up into smoke, and flying bits. It plays once, from
    a little above the spot where the bomb stood, so that the ground does not swallow half of it."""
    def now(system):
        return {**system, "playOnAwake": True}
    core = now(burst(14, shape="Sphere", radius=0.5, lifetime=[0.3, 0.5], speed=[2, 5], gravity=-2, drag=3,
                     size=[3.0, 4.5], sizeOverLife=[[0, 0.6], [1, 1.5]], colors=["#ffffff", "#fff3b0"],
                     alphaOverLife=[[0, 1], [1, 0]], material="Materials/Effects/Additive"))
    fire = now(burst(34, shape="Sphere", radius=0.8, lifetime=[0.6, 1.0], speed=[4, 8], gravity=-4, drag=3.5,
                     size=[2.4, 4.4], sizeOverLife=[[0, 0.5], [0.3, 1.2], [1, 1.6]],
                     colors=["#ffd040", "#ff9a20", "#ff5a10"], endTint="#5a2410",
                     alphaOverLife=[[0, 1], [0.6, 0.9], [1, 0]], rotation=[0, 360], spin=[-90, 90]))
    smoke = now(burst(20, shape="Hemisphere", radius=1.0, lifetime=[1.6, 2.4], speed=[2, 4], gravity=-1.8,
                      drag=1.5, size=[2.0, 3.6], sizeOverLife=[[0, 0.6], [1, 2.0]], colors=["#5a5450", "#3e3a38"],
                      alphaOverLife=[[0, 0], [0.2, 0.85], [1, 0]], rotation=[0, 360], spin=[-40, 40]))
    bits = now(burst(28, shape="Hemisphere", radius=0.3, lifetime=[0.8, 1.4], speed=[9, 16], gravity=24,
                     drag=0.4, size=[0.14, 0.3], colors=["#2a2a2e", "#c8262b", "#6a5a4a"],
                     alphaOverLife=[[0, 1], [0.85, 1], [1, 0]], rotation=[0, 360], spin=[-500, 500]))
    parts = {"core": core, "fire": fire, "smoke": smoke, "bits": bits}
    write_json("Prefabs/Effect/boom.json", {
        "name": "boom", "components": {"DelayDisable": {"delay": 2.5, "EnableZ": False, "mPs": list(parts)}},
        "children": [{"name": name, "position": [0, BLAST_HEIGHT, 0], "components": {"ParticleSystem": system}}
                     for name, system in parts.items()] + [
            # The first glare of the blast, facing the shooter; the Bomb on it fades it out and removes it.
            {"name": "glare", "position": [0, BLAST_HEIGHT, -0.5], "scale": [BLAST_GLARE, BLAST_GLARE, 1],
             "components": {"SpriteRenderer": {"sprite": "UI/Match/muzzle_flash",
                                               "material": "Materials/Effects/Additive", "sortingOrder": 3},
                            "Bomb": {}}}]})


BLAST_HEIGHT = 1.2
BLAST_GLARE = 4.5  # Times the muzzle flash.


# The cracked screen: cracks running out from a point of impact on the player's side of the glass.

def cracked_screen():
    width, height = 1080, 1920
    rand = Random(11)
    cx, cy = 610, 820
    lines = []
    for i in range(15):
        angle = 2 * pi * i / 15 + rand.uniform(-0.15, 0.15)
        x, y, points = cx, cy, [(cx, cy)]
        length = rand.uniform(500, 1400)
        step = 0.0
        while step < length:
            run = rand.uniform(60, 140)
            angle += rand.uniform(-0.25, 0.25)
            x, y = x + run * cos(angle), y + run * sin(angle)
            points.append((x, y))
            step += run
        lines.append(points)
    rings = []
    for radius in (70, 160, 290):
        corners = [(cx + radius * rand.uniform(0.8, 1.2) * cos(2 * pi * i / 15),
                    cy + radius * rand.uniform(0.8, 1.2) * sin(2 * pi * i / 15)) for i in range(15)]
        rings.append(corners + corners[:1])

    def path(points):
        return "M" + " L".join(f"{x:.0f} {y:.0f}" for x, y in points)
    cracks = "".join(f'<path d="{path(p)}"/>' for p in lines + rings)
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}">'
           f'<defs><radialGradient id="shade" cx="{cx}" cy="{cy}" r="900" gradientUnits="userSpaceOnUse">'
           '<stop offset="0" stop-color="#ffffff" stop-opacity="0.35"/>'
           '<stop offset="0.3" stop-color="#d8ecff" stop-opacity="0.08"/>'
           '<stop offset="1" stop-color="#000000" stop-opacity="0"/></radialGradient></defs>'
           f'<rect width="{width}" height="{height}" fill="url(#shade)"/>'
           f'<g fill="none" stroke="#10161c" stroke-opacity="0.6" stroke-width="14" stroke-linejoin="round">{cracks}</g>'
           f'<g fill="none" stroke="#ffffff" stroke-opacity="0.95" stroke-width="6" stroke-linejoin="round">{cracks}</g>'
           f'<circle cx="{cx}" cy="{cy}" r="38" fill="#ffffff" fill-opacity="0.55"/></svg>')
    render_svg(svg, "Match/cracked_screen")
    # It strikes: a bright flash of the glass that settles as the cracks spread out.
    write_json("UI/Match/crack_in.clip.json", {"tracks": {".": {
        "scale": [[0, 1.12], [0.15, 1, "QuadOut"]], "CanvasGroup.alpha": [[0, 0], [0.05, 1]]}}})


def render_svg(svg, where):
    """Draws an SVG to a sprite under UI/, squeezed losslessly."""
    target = RESOURCES / "UI" / f"{where}.png"
    target.parent.mkdir(parents=True, exist_ok=True)
    drawing = target.with_suffix(".svg.tmp")
    drawing.write_text(svg)
    subprocess.run(["rsvg-convert", "--output", str(target), str(drawing)], check=True)
    drawing.unlink()
    subprocess.run(["convert", str(target), "-strip", "-define", "png:compression-level=9", str(target)], check=True)


FLASH_PIXELS = 256
FLASH_SIZE = 1.8  # Units across, at the muzzle.


def muzzle_flash():
    """A star of fire, white at the heart, that the bullet carries off and fades."""
    rand, c = Random(5), FLASH_PIXELS / 2
    points = []
    for i in range(16):
        angle = 2 * pi * i / 16
        reach = (0.95 if i % 2 == 0 else 0.38) * c * (rand.uniform(0.75, 1.0) if i % 2 == 0 else 1)
        points.append(f"{c + reach * cos(angle):.1f},{c + reach * sin(angle):.1f}")
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{FLASH_PIXELS}" height="{FLASH_PIXELS}">'
           f'<defs><radialGradient id="fire" cx="{c}" cy="{c}" r="{c}" gradientUnits="userSpaceOnUse">'
           '<stop offset="0" stop-color="#ffffff"/><stop offset="0.25" stop-color="#fff1a8"/>'
           '<stop offset="0.6" stop-color="#ff9a2a"/><stop offset="1" stop-color="#ff5a10" stop-opacity="0"/>'
           f'</radialGradient></defs><polygon points="{" ".join(points)}" fill="url(#fire)"/>'
           f'<circle cx="{c}" cy="{c}" r="{c * 0.22}" fill="#ffffff"/></svg>')
    render_svg(svg, "Match/muzzle_flash")
    write_json("UI/Match/muzzle_flash.sprite.json", {"pixelsPerUnit": FLASH_PIXELS / FLASH_SIZE})


def figures():
    for kind in LOOKS:
        clear_scene()
        figure_model(kind)
        figure_template(kind)


ASSETS = {"figures": figures, "props": props, "pop_up": pop_up_clip, "effects": lambda: (hit_effects(), boom()),
          "cracked_screen": cracked_screen, "muzzle_flash": muzzle_flash}

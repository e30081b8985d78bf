"""The Military field: a desert range at noon.

Foreground: sandbag nests and ammunition at the shooting line. Middle: a lane of packed sand with chalk
lines at every twenty units, a watchtower on the left, tents on the right, fences, poles and an earth
backstop behind the targets. Skyline: mesas and a far ridge in the haze.

The ground and the props are lit by two baked lightmaps; the mesas, far away, by the sun as they are
drawn. The scene lists a collider for everything an arrow can meet, tagged with its material.
"""

from math import cos, pi, sin, sqrt, tau
from random import Random

import numpy

import kit
from kit import bar, box, cylinder, extrude, join, loft, mix, polygon, shade, to_object

from . import bake, common
from .common import collider

MODEL = "Models/Fields/Military/military"
FOLDER = "Fields/Military"
INTROS = "Prefabs/Environment"

# The sun travels this way (the field's default light), and shadows fall away from the shooter.
SUN = (0.6, -1, 0.6)
SUN_COLOUR = (1.0, 0.93, 0.8)
SKY_LIGHT = (0.42, 0.55, 0.78)
SAND_GLOW = (0.5, 0.38, 0.24)

SAND = "#d9a968"
PACKED = "#e2b77c"
CHALK = "#f3ecdc"
BURLAP = "#bf9f6c"
WOOD = "#8e6a44"
DARK_WOOD = "#6a4d33"
CANVAS = "#9c9463"
OLIVE = "#66703f"
RUST = "#9d5634"
STEEL = "#7c7f78"
ROCK = "#c57e4c"
CLIFF = "#b0633c"
CAP = "#cf9c68"

GROUND_X = 340
GROUND_NEAR, GROUND_FAR = -40, 900
BERM_Z, BERM_HEIGHT, BERM_HALF_WIDTH = 188, 7.5, 11

random = Random(31)


def make():
    colliders = []
    ground = to_object("ground", terrain(), material="Military/Ground")
    props = to_object("props", scenery(colliders), material="Military/Baked")
    mesas = to_object("mesas", skyline(), material="Military/Rock")
    common.model_root("military", (ground, props, mesas))

    bake.light_the_scene(SUN, SUN_COLOUR, SKY_LIGHT, SAND_GLOW)
    laid = common.GroundMap.grid(*_ground_grid())
    bake.add_lightmap_uvs(ground, laid.uv)
    bake.add_lightmap_uvs(props)
    ground_light = bake.baked_light(ground, (1024, 2048), samples=48, passes=2)
    props_light = bake.baked_light(props, (1024, 1024), samples=96, passes=1)
    # The lane near the shooter: level ground in full sun.
    full_sun = laid.level_sun(ground_light, (20, 60), (-8, 8))
    bake.write_lightmaps(FOLDER, {"ground_light": ground_light, "props_light": props_light}, full_sun)
    kit.write_png(f"{FOLDER}/sand.png", sand_grain())

    bake.remove_lights()
    common.export(MODEL, ground, props, mesas)
    write_materials()
    write_motion()
    write_template(colliders)


# The ground: a height field, fine where the eye looks closely and coarse far off.

def _ground_grid():
    columns = [GROUND_X * (abs(t) ** 1.45) * (1 if t >= 0 else -1) for t in numpy.linspace(-1, 1, 47)]
    rows = list(numpy.arange(GROUND_NEAR, 170, 4.0)) + list(numpy.arange(170, 210, 2.5))
    z = 210.0
    while z < GROUND_FAR:
        z = min(z + max(8.0, (z - 200) * 0.18), GROUND_FAR)
        rows.append(z)
    return [float(z) for z in rows], [float(x) for x in columns]


def _smooth(edge0, edge1, value):
    t = min(max((value - edge0) / (edge1 - edge0), 0), 1)
    return t * t * (3 - 2 * t)


def _waves(x, z, seed):
    return (sin(x * 0.031 + seed) * cos(z * 0.023 + seed * 1.7) + 0.5 * sin(x * 0.083 - z * 0.061 + seed * 2.3)
            + 0.25 * sin(x * 0.19 + z * 0.14 + seed * 0.7))


def height(x, z):
    """The ground's height. The lane and the camp are level; dunes rise beyond them; the berm stops arrows."""
    open_land = max(_smooth(44, 90, abs(x)), _smooth(200, 330, z))
    dunes = (1.2 + 3.5 * _smooth(150, 700, z)) * (_waves(x, z, 1.3) + 1.1) * open_land
    across = 1 - _smooth(58, 85, abs(x))
    berm = BERM_HEIGHT * across * max(0, 1 - ((z - BERM_Z) / BERM_HALF_WIDTH) ** 2) ** 1.5
    return max(berm, dunes * (1 - _smooth(160, 176, z) * _smooth(210, 196, z) * across))


def ground_colour(x, z, y):
    lane = 1 - _smooth(10, 22, abs(x))
    colour = mix(SAND, PACKED, lane * (1 - _smooth(150, 175, z)))
    colour = shade(colour, 1 + 0.05 * _waves(x * 2.1, z * 1.7, 4.2))
    if y > 0.3:
        colour = mix(colour, "#e6b980", min(y / 6, 1) * 0.5)
    return mix(colour, "#c99a62", _smooth(250, 700, z) * 0.4)


def terrain():
    rows, columns = _ground_grid()
    points = [[(x, height(x, z), z) for x in columns] for z in rows]
    faces = []
    for near, far in zip(points, points[1:]):
        for i in range(len(columns) - 1):
            faces.append(polygon([near[i], far[i], far[i + 1], near[i + 1]], SAND, facing=(0, 1, 0)))
    ground = join(faces).smooth()
    ground = ground.graded(lambda point, colour: ground_colour(point.x, point.z, point.y))
    return ground.mapped(lambda point: (point.x / 7, point.z / 7))


def sand_grain(size=256):
    """A tile of grain and ripples that the ground repeats every seven units."""
    field = common.noise(size, seed=5)
    ripples = numpy.sin(numpy.linspace(0, tau * 9, size, endpoint=False)[None, :] + 1.3 * field(1, 6, 1))
    grain = 0.92 + 0.035 * field(20, 128, 0) + 0.02 * field(3, 20, 1) + 0.015 * ripples
    pebbles = numpy.clip(field(30, 128, 0) - 2.4, 0, 1) * 0.12
    value = numpy.clip(grain - pebbles, 0, 1)
    return numpy.dstack([value, value * 0.985, value * 0.96])


# The props, each placed on level ground.

def jitter(amount):
    return random.uniform(-amount, amount)


# The height of a bottom bag's middle: its ends, pinched thinner, still touch the sand rather than hover.
BAG_BED = 0.17


def sandbag(colour=BURLAP):
    bag = box((1.15, 0.42, 0.58), colour, bevel=0.15)
    return bag.warped(lambda p: (p.x, p.y * (1 - 0.25 * (2 * p.x / 1.15) ** 2), p.z * (1 + 0.1 * (1 - abs(p.y) * 3))))


def sandbag_wall(start, end, layers, colliders, name):
    """Bags laid in courses from `start` to `end` (x, z on the ground), each course set half a bag on."""
    sx, sz = start
    ex, ez = end
    length = sqrt((ex - sx) ** 2 + (ez - sz) ** 2)
    turn = numpy.degrees(numpy.arctan2(ex - sx, ez - sz)) - 90
    count = max(int(length / 1.1), 1)
    bags = []
    for layer in range(layers):
        offset = 0.55 if layer % 2 else 0
        for i in range(count - (1 if layer % 2 else 0)):
            t = (i * 1.1 + 0.55 + offset) / length
            x, z = sx + (ex - sx) * t, sz + (ez - sz) * t
            colour = shade(mix(BURLAP, "#a98c5e", random.random()), 1 + jitter(0.06))
            bags.append(sandbag(colour).turned(y=turn + jitter(6)).at(x + jitter(0.05), BAG_BED + layer * 0.38,
                                                                      z + jitter(0.05)))
    middle = ((sx + ex) / 2, layers * 0.19, (sz + ez) / 2)
    colliders.append(collider(name, "sand", middle, (length + 0.4, layers * 0.38 + 0.04, 0.62), (0, turn, 0)))
    return join(bags)


def nest(x, z, turn, colliders, name):
    """A horseshoe of sandbags, open at the back."""
    parts, pieces = [], 5
    for i in range(pieces):
        a0, a1 = pi * (0.1 + 0.8 * i / pieces), pi * (0.1 + 0.8 * (i + 1) / pieces)
        angle0, angle1 = a0 + numpy.radians(turn), a1 + numpy.radians(turn)
        start = (x + 2.6 * cos(angle0), z + 2.6 * sin(angle0))
        end = (x + 2.6 * cos(angle1), z + 2.6 * sin(angle1))
        parts.append(sandbag_wall(start, end, 3, colliders, f"{name}_{i}"))
    return join(parts)


def crate(size=1.5, colour=WOOD):
    body = box((size, size, size), shade(colour, 1 + jitter(0.08)), bevel=0.05)
    frame = join(box((size + 0.04, 0.16, size + 0.04), shade(colour, 0.78), bevel=0.02).at(y=y)
                 for y in (-size / 2 + 0.1, size / 2 - 0.1))
    return (body + frame).at(y=size / 2)


def drum(colour):
    """A drum with its bung on top."""
    lid = cylinder(0.12, 0.06, shade(colour, 0.7), sides=6).at(0.25, 1.75, 0.1)
    return common.drum(colour, 1 + jitter(0.08)) + lid


def watchtower(x, z, colliders):
    legs, braces = [], []
    for cx, cz in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
        legs.append(bar((cx * 2.4, 0, cz * 2.4), (cx * 1.7, 13.2, cz * 1.7), 0.42, WOOD))
    corners = [(-1, -1), (1, -1), (1, 1), (-1, 1)]
    for (ax, az), (bx, bz) in zip(corners, corners[1:] + corners[:1]):
        for low, high in ((0.6, 6.5), (6.5, 12.6)):
            def at(cx, cz, y):
                spread = 2.4 - 0.7 * y / 13.2
                return (cx * spread, y, cz * spread)
            braces.append(bar(at(ax, az, low), at(bx, bz, high), 0.2, DARK_WOOD))
            braces.append(bar(at(ax, az, high), at(bx, bz, high), 0.22, DARK_WOOD))
    deck = box((4.6, 0.35, 4.6), DARK_WOOD, bevel=0.05).at(y=13.3)
    walls = []
    for side in range(4):
        plank = join(box((4.6, 0.34, 0.14), shade(WOOD, 1 + jitter(0.08)), bevel=0.03).at(y=13.7 + 0.36 * i)
                     for i in range(3))
        walls.append(plank.at(z=-2.23).turned(y=90 * side))
    posts = join(bar((cx * 2.15, 13.4, cz * 2.15), (cx * 2.15, 16.2, cz * 2.15), 0.2, DARK_WOOD)
                 for cx, cz in corners)
    roof = cylinder(3.9, 1.8, RUST, sides=4, top=0.15).turned(y=45).at(y=16.1)
    eave = cylinder(3.95, 0.12, shade(RUST, 0.75), sides=4).turned(y=45).at(y=16.05)
    rails = join(bar((sx, 0, -2.7), (sx, 13.3, -2.0), 0.14, DARK_WOOD) for sx in (-0.45, 0.45))
    rungs = join(bar((-0.45, y, -2.7 + 0.7 * y / 13.3), (0.45, y, -2.7 + 0.7 * y / 13.3), 0.09, DARK_WOOD)
                 for y in numpy.arange(0.6, 13, 0.8))
    flag_pole = bar((1.9, 16, 1.9), (1.9, 20.5, 1.9), 0.1, STEEL)
    flag = polygon([(1.9, 20.3, 1.9), (1.9, 19.1, 1.9), (3.7, 19.5, 2.3), (3.9, 20.2, 2.4)], "#b8573b").two_sided()
    tower = join(legs + braces + walls) + deck + posts + roof + eave + rails + rungs + flag_pole + flag
    colliders += [collider("tower_legs", "wood", (x, 6.6, z), (4.2, 13.2, 4.2)),
                  collider("tower_cabin", "wood", (x, 14.5, z), (4.8, 2.6, 4.8)),
                  collider("tower_roof", "metal", (x, 16.9, z), (5.2, 1.7, 5.2))]
    return tower.at(x, 0, z)


def tent(x, z, turn, length, colliders, name, colour=CANVAS):
    outline = [(-2.9, 0), (2.9, 0), (3.1, 1.9), (0, 4.2), (-3.1, 1.9)]
    body = extrude(outline, length, shade(colour, 1 + jitter(0.05)), bevel=0.12)
    body = body.warped(lambda p: (p.x * (1 - 0.03 * sin(p.z * 1.3)), p.y - 0.12 * abs(sin(p.z * 0.9)) * p.y / 4.2, p.z))
    door = polygon([(-0.9, 0.02, -length / 2 - 0.03), (0.9, 0.02, -length / 2 - 0.03), (0, 2.9, -length / 2 - 0.03)],
                   shade(colour, 0.55), facing=(0, 0, -1))
    ridge = bar((0, 4.25, -length / 2 - 0.2), (0, 4.25, length / 2 + 0.2), 0.14, DARK_WOOD)
    poles = join(bar((0, 0, s * (length / 2 + 0.15)), (0, 4.5, s * (length / 2 + 0.15)), 0.16, DARK_WOOD)
                 for s in (-1, 1))
    pegs = join(bar((s * 3.1, 1.9, e * length / 2.2), (s * 4.6, 0.02, e * length / 2.2), 0.05, "#d8cfae")
                for s in (-1, 1) for e in (-1, 0, 1))
    shape = (body.at(y=0.0) + door + ridge + poles + pegs).turned(y=turn).at(x, 0, z)
    colliders.append(collider(name, "cloth", (x, 2.1, z), (6.2, 4.2, length), (0, turn, 0)))
    return shape


def fence(x, near, far, colliders, name):
    posts, wires = [], []
    zs = list(numpy.arange(near, far + 0.1, 9.0))
    for z in zs:
        posts.append(bar((x + jitter(0.1), 0, z), (x + jitter(0.15), 2.6 + jitter(0.15), z), 0.24,
                         shade(DARK_WOOD, 1 + jitter(0.1))))
    for a, b in zip(zs, zs[1:]):
        for y in (0.9, 1.6, 2.3):
            wires.append(bar((x, y, a), (x, y - 0.05, b), 0.04, "#6d6a62", caps=False))
    colliders.append(collider(name, "wood", (x, 1.3, (near + far) / 2), (0.3, 2.6, far - near)))
    return join(posts + wires)


def poles(x, zs):
    parts = []
    for z in zs:
        parts.append(cylinder(0.22, 14, shade(DARK_WOOD, 1 + jitter(0.1)), sides=6, top=0.17).at(x, 0, z))
        parts.append(bar((x - 1.6, 13, z), (x + 1.6, 13, z), 0.2, DARK_WOOD))
    for a, b in zip(zs, zs[1:]):
        for side in (-1.4, 1.4):
            parts.append(bar((x + side, 13.1, a), (x + side, 13.1, b), 0.05, "#3e3a35", caps=False))
    return join(parts)


def chalk_lines():
    lines = []
    for z in range(30, 171, 20):
        lines.append(box((22, 0.04, 0.3), CHALK).at(0, 0.03, z))
    for x in (-11, 11):
        lines.append(box((0.3, 0.04, 150), CHALK).at(x, 0.03, 95))
    return join(lines)


def windsock(x, z):
    mast = bar((x, 0, z), (x, 9, z), 0.14, STEEL)
    rings = [(x + 0.25 + 0.7 * i, 8.8 - 0.18 * i * i, z + 0.1 * i) for i in range(5)]
    sock = join(cylinder(0.42 - 0.05 * i, 0.7, "#d9772f" if i % 2 == 0 else "#ece4d2", sides=8, caps=False)
                .turned(z=-90 + 8 * i).at(*rings[i]) for i in range(4))
    return mast + sock.two_sided()


def scenery(colliders):
    parts = []
    # The shooting line: a nest on each side, crates, drums.
    parts.append(nest(-7.2, 14, 0, colliders, "nest_left"))
    parts.append(nest(7.6, 17, 10, colliders, "nest_right"))
    # Each long enough for two bags with a third laid over them: shorter, a course of one bag has none above.
    parts.append(sandbag_wall((-4.6, 9.5), (-2.0, 10.4), 2, colliders, "bags_front_left"))
    parts.append(sandbag_wall((2.8, 10.5), (5.4, 9.6), 2, colliders, "bags_front_right"))
    for cx, cz, size, turn, name in ((-4.4, 20, 1.6, 12, "crate1"), (-5.6, 21.6, 1.3, -20, "crate2"),
                                     (5.4, 26, 1.5, 35, "crate3")):
        parts.append(crate(size).turned(y=turn).at(cx, 0, cz))
        colliders.append(collider(name, "wood", (cx, size / 2, cz), (size, size, size), (0, turn, 0)))
    parts.append(crate(1.1).turned(y=5).at(-4.7, 1.6, 20.1))
    colliders.append(collider("crate1_top", "wood", (-4.7, 2.15, 20.1), (1.1, 1.1, 1.1), (0, 5, 0)))
    for dx, dz, colour, name in ((6.3, 23.6, OLIVE, "drum1"), (7.5, 24.3, RUST, "drum2"), (-8.6, 34, OLIVE, "drum3"),
                                 (-9.8, 35.2, OLIVE, "drum4"), (14, 52, RUST, "drum5")):
        parts.append(drum(colour).turned(y=random.uniform(0, 360)).at(dx, 0, dz))
        colliders.append(collider(name, "metal", (dx, 0.875, dz), (1.1, 1.75, 1.1)))
    parts.append(chalk_lines())
    # The middle: tower, tents, more nests, fences, poles, a windsock.
    parts.append(watchtower(-21, 96, colliders))
    parts.append(tent(22, 66, 8, 9, colliders, "tent1"))
    parts.append(tent(25, 84, -4, 10, colliders, "tent2", shade(CANVAS, 0.93)))
    parts.append(tent(28, 104, 12, 8, colliders, "tent3", mix(CANVAS, OLIVE, 0.4)))
    parts.append(tent(-30, 58, 84, 8, colliders, "tent4", shade(CANVAS, 1.04)))
    parts.append(nest(-14, 64, 15, colliders, "nest_middle_left"))
    parts.append(nest(16, 128, -15, colliders, "nest_middle_right"))
    parts.append(sandbag_wall((-26, 120), (-16, 124), 4, colliders, "bags_far_left"))
    for cx, cz, turn, name in ((19, 58, 20, "crate4"), (18.2, 60.1, 70, "crate5"), (-17, 88, 5, "crate6")):
        parts.append(crate(1.6, mix(WOOD, OLIVE, 0.35)).turned(y=turn).at(cx, 0, cz))
        colliders.append(collider(name, "wood", (cx, 0.8, cz), (1.6, 1.6, 1.6), (0, turn, 0)))
    parts.append(fence(-36, 4, 166, colliders, "fence_left"))
    parts.append(fence(38, 4, 166, colliders, "fence_right"))
    parts.append(poles(-50, [20 + 42 * i for i in range(9)]))
    parts.append(windsock(13, 40))
    colliders.append(collider("windsock", "metal", (13, 4.5, 40), (0.3, 9, 0.3)))
    # Sandbags along the crest of the backstop.
    parts.append(sandbag_wall((-30, BERM_Z - 6.2), (30, BERM_Z - 6.2), 2, colliders, "bags_berm").at(y=0))
    # Nobody sees the faces that rest on the ground, and they would take room in the lightmap.
    return join(parts).without(lambda face: face.normal.y < -0.7 and face.centre.y < 0.12)


# The skyline: mesas with cliffs and strata, and a far ridge, lit by the sun as they are drawn.

def mesa(x, z, width, depth, top, seed):
    rng = Random(seed)
    sides = 16
    outline = []
    for i in range(sides):
        a = tau * i / sides
        wobble = 1 + 0.16 * sin(a * 3 + seed) + rng.uniform(-0.08, 0.08)
        outline.append((cos(a) * width / 2 * wobble, sin(a) * depth / 2 * wobble))

    def ring(scale, y):
        return [(x + px * scale, y, z + pz * scale) for px, pz in outline]

    rings = [ring(1.45, -3), ring(1.12, top * 0.28), ring(1.0, top * 0.45), ring(0.97, top * 0.93), ring(0.9, top)]
    colours = [ROCK, shade(CLIFF, 1.05), CLIFF, CAP]
    shape = loft(rings, colours)

    def strata(point, colour):
        band = 0.92 + 0.08 * sin(point.y * 0.55 + seed)
        return shade(colour, band)
    return shape.graded(strata)


def skyline():
    rng = Random(11)
    parts = []
    for x, z, width, depth, top in ((-260, 520, 190, 90, 62), (-90, 640, 150, 70, 88), (60, 560, 120, 60, 50),
                                    (190, 610, 230, 100, 74), (380, 540, 160, 80, 58), (-470, 600, 200, 90, 70),
                                    (-30, 780, 300, 80, 104), (300, 790, 260, 70, 96), (-330, 800, 260, 70, 90),
                                    (110, 450, 60, 40, 26), (-150, 430, 50, 30, 20)):
        parts.append(mesa(x, z, width, depth, top, rng.randint(0, 99)))
    ridge = []
    for i in range(25):
        x = -900 + 75 * i
        ridge.append((x, 40 + 26 * sin(i * 1.7) + 18 * sin(i * 0.6 + 1), 870 + 12 * sin(i)))
    front = [(x, -2, z - 30) for x, _, z in ridge]
    far = loft([front, ridge], shade("#b68763", 0.96), caps=False).two_sided()
    return join(parts) + far


# Materials and the template.

def write_materials():
    common.write_lightmapped("Military/Ground", f"{FOLDER}/ground_light", texture=f"{FOLDER}/sand")
    common.write_lightmapped("Military/Baked", f"{FOLDER}/props_light")
    kit.write_json("Materials/Military/Rock.mat.json", {"shader": "Scenery/Lit"})
    common.write_sky("Military/Sky", {
        "_TopColor": "#2a6fcf", "_HorizonColor": "#e7e2d3", "_GroundColor": "#d9b483", "_CloudColor": "#fffdf8",
        "_CloudShade": "#c9ced9", "_CloudCover": 0.36, "_CloudScale": 0.8, "_SunSize": 1.8, "_SunGlow": 0.3})


def write_template(colliders):
    """The field's template: the sun, the sky, the range's scenery and colliders in a view that the intros
    move with the wind's sand and dust in it, and the stands."""
    sun = common.sun([49.6, 45, 0], "#fff3dc", 1.05)  # Along SUN: pitched down, then turned right.
    environment = common.environment("Military/Sky", ambientSky="#b9c7da", ambientGround="#caa77a",
                                     fogColor="#e9dfcb", fogStart=60, fogEnd=1100, fogLimit=0.72)
    overrides = {"ground": {"tag": "sand", "layer": "ground", "components": {"MeshCollider": {}}},
                 "mesas": {"tag": "rock", "components": {"MeshCollider": {}}}}
    common.write_field("Military", ("MilitaryPlugin", {}), sun, environment, [
        # Under the ground's surface, for a ray that slips between two of its triangles; found by its name as the
        # field's "ground", which keeps the arrows that land.
        common.block("ground", "sand", (0, -5.05, 430), (2 * GROUND_X, 10, GROUND_FAR - GROUND_NEAR), layer="ground"),
        # Whatever passes over the skyline ends here, so that every shot meets something.
        common.block("skyline_catch", "miss", (0, 0, 960), (8000, 8000, 10)),
        common.sky(f"{FOLDER}/sky", cloud_cards()),
        common.view([common.scenery(MODEL, overrides), common.colliders_of(colliders), wind_particles()]),
        common.stands(STANDS)])


# What moves in a match: the intros carry the range into view, the clouds turn with the wind and the sand
# drifts on it.

# Where the shooter stands: at the line, and in the left nest behind its bags, which the field's rows match.
STANDS = {"line": (0, 0, 0), "nest": (-7.2, 0, 11.5)}


def write_motion():
    """The clouds' two turns, the wisp they are drawn with, and two openings that end on the shooter's own
    view: the range sinks into view from high over the lane, or swings in from its left, past the watchtower."""
    common.write_turning_sky(FOLDER)
    kit.write_png(f"{FOLDER}/cloud.png", cloud_streak())
    kit.write_json(f"{INTROS}/military_overfly.clip.json", {"ease": "QuadInOut", "tracks": {"": {
        "position": [[0, [0, -28, -55]], [3.6, [0, 0, 0]]], "rotation": [[0, [-18, 0, 0]], [3.6, [0, 0, 0]]]}}})
    kit.write_json(f"{INTROS}/military_tower.clip.json", {"ease": "SineInOut", "tracks": {"": {
        "position": [[0, [8, -6, -16]], [3.8, [0, 0, 0]]], "rotation": [[0, [4, -52, 0]], [3.8, [0, 0, 0]]]}}})


def cloud_streak(size=128):
    """A thin streak of high desert cloud, drawn out along the wind and frayed at its ends."""
    y, x = numpy.mgrid[0:size, 0:size] / (size - 1) * 2 - 1
    field = common.noise(size, seed=9)
    fray = 0.12 * field(2, 12, 1)
    streaks = sum(numpy.exp(-((y - cy - 0.1 * x * x + fray) ** 2) / (2 * sy * sy)) * numpy.exp(-((x - cx) ** 2) / 0.4)
                  for cx, cy, sy in ((-0.2, -0.12, 0.09), (0.25, 0.05, 0.07), (0.0, 0.2, 0.05)))
    alpha = numpy.clip(streaks * 1.2 - 0.15, 0, 1) * numpy.clip((1 - numpy.abs(x)) * 3, 0, 1) * numpy.clip(
        (1 - numpy.abs(y)) * 3, 0, 1)
    light = 0.9 + 0.1 * numpy.clip(0.5 - y, 0, 1)
    return numpy.dstack([light, light * 0.98, light * 0.95, alpha])


def cloud_cards():
    """Streaks in a ring far out over the mesas, facing the range."""
    return common.cloud_cards(f"{FOLDER}/cloud", "#ffffffc0", seed=23, count=12, spread=0.15, distance=(680, 820),
                              size=(150, 240), height=(150, 240), aspect=0.22)


def wind_particles():
    """Sand blown low across the range and dust hanging in the noon light, both along the match's wind."""
    # Paler than the ground beneath, or the drift is lost against it.
    sand = {"looping": True, "prewarm": True, "duration": 4, "rateOverTime": 9, "maxParticles": 60,
            "shape": "Box", "box": [60, 0.6, 150], "lifetime": [3, 5], "speed": [0.05, 0.2],
            "velocity": [1.4, 0.05, 0], "turbulence": 0.3, "size": [1.2, 2.6], "sizeOverLife": [[0, 0.5], [1, 1.5]],
            "color": "#f8ead0", "alphaOverLife": [[0, 0], [0.3, 0.3], [0.7, 0.24], [1, 0]]}
    dust = {"looping": True, "prewarm": True, "duration": 6, "rateOverTime": 10, "maxParticles": 90,
            "shape": "Box", "box": [50, 7, 130], "lifetime": [7, 10], "speed": [0.02, 0.1],
            "velocity": [0.5, 0.03, 0], "turbulence": 0.25, "size": [0.08, 0.16], "color": "#fff6e4",
            "alphaOverLife": [[0, 0], [0.3, 0.55], [0.7, 0.55], [1, 0]]}
    return common.wind_effect("wind", [
        {"name": "sand", "position": [0, 0.5, 75], "components": {"ParticleSystem": sand}},
        {"name": "dust", "position": [0, 4, 70], "components": {"ParticleSystem": dust}}])

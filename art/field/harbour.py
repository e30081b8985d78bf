"""The Harbour field: a container quay in the low evening sun.

Foreground: bollards, pallets, drums and a tarpaulin stack at the shooting line, on concrete slabs with
painted lane lines. Middle: stacks of containers on the left, two quay cranes on the right over a moored
hull, and a brick warehouse across the end of the quay that stops the arrows. Skyline: a breakwater with a
lighthouse, a far shore of hills and cranes in the haze, and a ring of evening clouds that the wind turns.

The sun stands low behind the shooter, so every face that the shooter sees is warm and the shadows run
long down the quay. The quay and the props are lit by two baked lightmaps; the hull, the far shore and the
water by the sun as they are drawn. The scene lists a collider for everything an arrow can meet, tagged
with its material.
"""

from math import atan2, copysign, cos, degrees, pi, sin, tau
from random import Random

import numpy

import kit
from kit import bar, box, cylinder, extrude, join, loft, mix, polygon, shade, to_object
from kit.mesh import Mesh

from . import bake, common

MODEL = "Models/Fields/Harbour/harbour"
CLOUDS_MODEL = "Models/Fields/Harbour/clouds"
TUG_MODEL = "Models/Fields/Harbour/tug"
FOLDER = "Fields/Harbour"
SKY_CONTROLLER = "Prefabs/Environment/harbour_sky"
INTROS = "Prefabs/Environment"

# The sun of the field's plugin: low behind the shooter, a little from the right.
SUN = (0.27, -0.19, 0.95)
SUN_COLOUR = (1.0, 0.78, 0.55)
SKY_LIGHT = (0.5, 0.55, 0.78)
QUAY_GLOW = (0.55, 0.45, 0.38)

CONCRETE = "#bcae9c"
SLAB = "#c6b8a5"
PAINT = "#e3b23c"
WHITE_PAINT = "#eee6d6"
WOOD = "#92683f"
DARK_WOOD = "#5f4330"
STEEL = "#7d8388"
DARK_STEEL = "#3f4347"
RUBBER = "#2c2b2a"
TARP = "#4f6f74"
BRICK = "#9a5440"
TRIM = "#d9ccb6"
GLASS = "#34434f"
LAMP = "#f5c77e"
CRANE = "#b4694a"
HULL = "#27384d"
HULL_RED = "#8e3428"
CABIN = "#e6dfd2"
ROCK = "#7e7a74"
HILL = "#6f6f86"
WATER = "#2f5a68"
CONTAINERS = ["#b24a33", "#2f6a88", "#d39a3c", "#3e7a58", "#8b9096", "#a65a3a", "#e4ddd0", "#5a4f7a"]

QUAY_EDGE = 34  # x of the quay's edge; the basin lies beyond it.
# No view of the field stands left of STACKS_INNER (the stacks' near side) or right of SEAWARD (the cranes'
# landward legs): faces beyond them that look further out are never seen.
STACKS_INNER, SEAWARD = -20, 20
LOOKS_BACK_FROM = 95  # z of the farthest place from which a view looks back towards the shooter.
QUAY_LEFT, QUAY_NEAR, QUAY_FAR = -520, -60, 720
WATER_LEVEL = -3.0
HULL_X, HULL_NEAR, HULL_FAR = 62, 40, 236  # The hull's side that faces the quay, and its ends.
HULL_BEAM, HULL_TOP = 26, 12
WAREHOUSE_Z, WAREHOUSE_DEPTH, WAREHOUSE_HEIGHT = 212, 46, 34
WAREHOUSE_LEFT, WAREHOUSE_RIGHT = -86, 30
CONTAINER = (18.2, 7.8, 7.3)  # A twenty-foot box: length, height, width.
CLOUD_RADIUS = 980
SPREADER_Y = 25.5  # Of the middle of the crane's spreader frame, hanging over the hull.
CRANE_SHIFT = 3  # The cranes stand this far out from where they were drawn, their seaward legs at the edge.
# The tug's berth in the basin, where both intros leave it.
TUG_BERTH = (45, WATER_LEVEL, 172)

random = Random(47)


def make():
    colliders = []
    ground = to_object("ground", quay(), material="Harbour/Ground")
    props = to_object("props", scenery(colliders), material="Harbour/Baked")
    ship = to_object("ship", hull(colliders), material="Harbour/Painted")
    far = to_object("shore", skyline(colliders), material="Harbour/Painted")
    water = to_object("water", basin(), material="Harbour/Water")
    clouds = to_object("clouds", cloud_ring(), material="Harbour/Clouds")
    tug = to_object("tug", tugboat(), material="Harbour/Painted")
    common.model_root("harbour", (ground, props, ship, far, water))

    bake.light_the_scene(SUN, SUN_COLOUR, SKY_LIGHT, QUAY_GLOW)
    laid = common.GroundMap.grid(*_ground_grid())
    bake.add_lightmap_uvs(ground, laid.uv)
    bake.add_lightmap_uvs(props)
    ground_light = bake.baked_light(ground, (1024, 2048), samples=40, passes=2)
    props_light = bake.baked_light(props, (1024, 1024), samples=80, passes=1)
    # The open quay behind the shooting line, where nothing stands between it and the low sun: level
    # ground in full sun.
    full_sun = laid.level_sun(ground_light, (-45, -15), (-6, 6))
    bake.write_lightmaps(FOLDER, {"ground_light": ground_light, "props_light": props_light}, full_sun)
    kit.write_png(f"{FOLDER}/slabs.png", slab_texture())
    kit.write_png(f"{FOLDER}/ribs.png", rib_texture())

    bake.remove_lights()
    common.export(MODEL, ground, props, ship, far, water)
    common.export(CLOUDS_MODEL, clouds)
    common.export(TUG_MODEL, tug)
    write_materials()
    write_motion()
    write_template(colliders)


def _box(name, tag, centre, size, turn=0):
    return {"name": name, "tag": tag, "position": [round(v, 4) for v in centre],
            "size": [round(v, 4) for v in size], "rotation": [0, round(turn, 4), 0]}


def jitter(amount):
    return random.uniform(-amount, amount)


# The quay: level concrete, fine near the shooter and coarse far off, with its edge over the basin.

def _ground_grid():
    columns = sorted({float(x) for x in numpy.arange(-60, QUAY_EDGE, 4.0)} | {float(QUAY_EDGE)}
                     | {float(-60 - 460 * t ** 1.6) for t in numpy.linspace(0, 1, 14)})
    rows = list(numpy.arange(QUAY_NEAR, 240, 5.0))
    z = 240.0
    while z < QUAY_FAR:
        z = min(z + max(10.0, (z - 230) * 0.2), QUAY_FAR)
        rows.append(z)
    return [float(z) for z in rows], [float(x) for x in columns]


def _stain(x, z):
    return (sin(x * 0.043 + 1.1) * cos(z * 0.031 + 0.4) + 0.6 * sin(x * 0.11 - z * 0.07 + 2.0)
            + 0.3 * sin(x * 0.27 + z * 0.19))


def quay_colour(x, z):
    colour = shade(CONCRETE, 1 + 0.035 * _stain(x, z))
    # Tyre-worn lanes between the stacks are darker; the far quay fades into the haze's colour.
    worn = max(0, 1 - abs(x + 70) / 12) * 0.5 + max(0, 1 - abs(x - 20) / 8) * 0.35
    colour = mix(colour, "#9d9184", worn)
    return mix(colour, "#a89a8c", min(max((z - 300) / 400, 0), 1) * 0.4)


def quay():
    rows, columns = _ground_grid()
    ground = common.flat_grid(rows, columns, CONCRETE).graded(lambda point, colour: quay_colour(point.x, point.z))
    # The paint lies on the quay and shares its lightmap, found by where it lies like the quay's own.
    return (ground + lane_lines()).mapped(lambda point: (point.x / 14, point.z / 14))


def slab_texture(size=256):
    """A slab of cast concrete, fourteen units square, with its joint at the edge and a fine grain."""
    field = common.noise(size, seed=8)
    value = 0.93 + 0.03 * field(24, 128, 0) + 0.025 * field(2, 16, 1)
    edge = numpy.minimum(numpy.arange(size), size - 1 - numpy.arange(size))
    joint = numpy.minimum.outer(edge, edge)
    value = value * numpy.where(joint < 1, 0.84, numpy.where(joint < 3, 0.95, 1.0))
    value = numpy.clip(value, 0, 1)
    return numpy.dstack([value, value * 0.99, value * 0.97])


def rib_texture(size=128):
    """The pressed ribs of a container's sides: six to a picture, across."""
    u = numpy.linspace(0, tau * 6, size, endpoint=False)
    light = 0.9 + 0.1 * numpy.sign(numpy.sin(u)) * numpy.abs(numpy.sin(u)) ** 0.5
    value = numpy.tile(light[None, :], (size, 1))
    return numpy.dstack([value, value, value])


def quay_edge():
    """The quay's face above the water, its timber fenders and a kerb along the edge."""
    near, far = QUAY_NEAR, QUAY_FAR
    wall = polygon([(QUAY_EDGE, 0, near), (QUAY_EDGE, 0, far), (QUAY_EDGE, WATER_LEVEL - 1, far),
                    (QUAY_EDGE, WATER_LEVEL - 1, near)], shade(CONCRETE, 0.8), facing=(1, 0, 0))
    kerb = box((1.4, 0.5, 260), shade(PAINT, 0.95), bevel=0.1).at(QUAY_EDGE - 0.7, 0.25, 70)
    fenders = join(box((0.7, 3.2, 1.6), RUBBER, bevel=0.15).at(QUAY_EDGE + 0.35, -1.4, z)
                   for z in range(-40, 240, 14))
    return wall + kerb + fenders


# The props, each placed on the quay.

def bollard(x, z, colliders, name):
    post = cylinder(0.7, 1.6, DARK_STEEL, sides=10, bevel=0.05)
    cap = cylinder(1.0, 0.35, DARK_STEEL, sides=10, bevel=0.06).at(y=1.6)
    foot = cylinder(1.1, 0.2, shade(DARK_STEEL, 0.85), sides=10)
    colliders.append(_box(name, "metal", (x, 1.0, z), (1.9, 2.0, 1.9)))
    return (post + cap + foot).at(x, 0, z)


def rope(x, z):
    """A coil of mooring rope on the quay."""
    coils = join(cylinder(1.1 - 0.04 * i, 0.16, "#cdb98f" if i % 2 else "#bda77d", sides=14).at(y=0.16 * i)
                 for i in range(4))
    return coils.at(x, 0, z)


def sack(colour, size=(1.7, 0.8, 3.2)):
    """A filled sack lying along z, centred on the origin: plump in the middle, squeezed flat to the seams at its
    ends, so that a stack of them reads as sacks rather than slabs."""
    width, height, length = size
    rings = []
    for t in (-1, -0.85, -0.55, 0, 0.55, 0.85, 1):
        plump = 1 - 0.55 * abs(t) ** 4
        ring = []
        for i in range(12):
            c, s = cos(tau * i / 12), sin(tau * i / 12)
            # Square-shouldered: a superellipse rather than an ellipse, so that sacks lie flat on one another.
            ring.append((copysign(abs(c) ** 0.6, c) * width / 2 * (0.85 + 0.15 * plump),
                         copysign(abs(s) ** 0.6, s) * height / 2 * plump, t * length / 2))
        rings.append(ring)
    return loft(rings, colour, smooth=True)


def pallet(x, z, turn, colliders, name, loaded=True):
    boards = join(box((3.6, 0.14, 0.5), shade(WOOD, 1 + jitter(0.08)), bevel=0.02).at(0, 0.86, -1.45 + 0.58 * i)
                  for i in range(6))
    blocks = join(box((0.5, 0.72, 3.4), DARK_WOOD, bevel=0.03).at(dx, 0.36, 0) for dx in (-1.5, 0, 1.5))
    shape = boards + blocks
    height = 0.93
    if loaded:
        for layer in range(2):
            for i in range(2):
                filled = sack(shade("#c8b491", 1 + jitter(0.06)))
                shape += filled.at(-0.88 + 1.76 * i, 1.35 + 0.82 * layer, jitter(0.05))
        height = 2.6
    colliders.append(_box(name, "wood" if not loaded else "cloth", (x, height / 2, z), (3.6, height, 3.4), turn))
    return shape.turned(y=turn).at(x, 0, z)


def crate(size, colour=WOOD):
    body = box((size, size, size), shade(colour, 1 + jitter(0.08)), bevel=0.05)
    slats = join(box((size + 0.06, 0.18, size + 0.06), shade(colour, 0.75), bevel=0.02).at(y=y)
                 for y in (-size / 2 + 0.12, size / 2 - 0.12))
    cross = bar((-size / 2 + 0.1, -size / 2 + 0.1, -size / 2 - 0.03), (size / 2 - 0.1, size / 2 - 0.1, -size / 2 - 0.03),
                0.16, shade(colour, 0.7))
    return (body + slats + cross).at(y=size / 2)


def drum(colour):
    return common.drum(colour, 1 + jitter(0.08))


def tarp_stack(x, z, turn, colliders, name):
    """Cargo under a tarpaulin, roped down."""
    outline = [(-2.4, 0), (2.4, 0), (2.5, 2.6), (1.8, 3.3), (-1.8, 3.3), (-2.5, 2.6)]
    body = extrude(outline, 5.4, TARP, bevel=0.25)
    body = body.warped(lambda p: (p.x * (1 + 0.03 * sin(p.z * 2.1)), p.y * (1 - 0.03 * cos(p.z * 1.7)), p.z))
    ropes = join(bar((-2.55, 0.3, dz), (-1.9, 3.4, dz), 0.09, "#d8c9a4") + bar((-1.9, 3.4, dz), (1.9, 3.4, dz), 0.09,
                                                                               "#d8c9a4")
                 + bar((1.9, 3.4, dz), (2.55, 0.3, dz), 0.09, "#d8c9a4") for dz in (-1.6, 0, 1.6))
    colliders.append(_box(name, "cloth", (x, 1.65, z), (5.0, 3.3, 5.4), turn))
    return (body + ropes).turned(y=turn).at(x, 0, z)


def container(colour, length=CONTAINER[0], covered=False):
    """A shipping container along x, its doors at +x, standing on the quay; a `covered` one has another
    on top of it, which hides its roof."""
    _, height, width = CONTAINER
    body = box((length - 0.2, height - 0.5, width - 0.3), colour).material("Harbour/Ribbed").at(y=height / 2)
    rails = join(box((length, 0.3, width), shade(colour, 0.78)).at(y=y) for y in (0.15, height - 0.15))
    posts = join(box((0.35, height - 0.6, 0.35), shade(colour, 0.7)).at(sx * (length / 2 - 0.17), height / 2,
                                                                         sz * (width / 2 - 0.17))
                 for sx in (-1, 1) for sz in (-1, 1))
    bars = join(box((0.12, height - 0.8, 0.12), shade(colour, 0.6)).at(length / 2 + 0.02, height / 2, dz)
                for dz in (-2.3, -0.8, 0.8, 2.3))
    shape = body + rails + posts + bars
    return shape.without(lambda face: face.normal.y > 0.7 and face.centre.y > height - 0.45) if covered else shape


def _ribbed_uvs(mesh):
    """Texture coordinates for the container sides, by the side each face looks out of."""
    def uv(face):
        n = face.normal
        if abs(n.y) > 0.7:
            return tuple((p.x / 6, p.z / 6) for p in face.points)
        if abs(n.x) > abs(n.z):
            return tuple((p.z / 3.6, p.y / 6) for p in face.points)
        return tuple((p.x / 3.6, p.y / 6) for p in face.points)
    return Mesh(f._replace(uvs=uv(f)) if f.material == "Harbour/Ribbed" else f for f in mesh.faces)


def container_stack(x, z, turn, heights, colliders, name):
    """A row of stacks side by side along z, each `heights[i]` boxes high."""
    length, height, width = CONTAINER
    parts = []
    for i, count in enumerate(heights):
        for level in range(count):
            colour = shade(random.choice(CONTAINERS), 0.92 + jitter(0.05))
            parts.append(container(colour, covered=level < count - 1).turned(y=jitter(0.6)).at(jitter(0.25), level * height,
                                                                       (i - (len(heights) - 1) / 2) * (width + 0.25)))
        if count:
            dz = (i - (len(heights) - 1) / 2) * (width + 0.25)
            cx, cz = x + dz * sin(numpy.radians(turn)), z + dz * cos(numpy.radians(turn))
            colliders.append(_box(f"{name}_{i}", "metal", (cx, count * height / 2, cz), (length, count * height, width),
                                  turn))
    return join(parts).turned(y=turn).at(x, 0, z)


def quay_crane(z, colliders, name):
    """A ship-to-shore crane on rails along the quay, its boom out over the hull."""
    legs, braces = [], []
    rails_x = (14, 30)
    for lx in rails_x:
        for lz in (-7, 7):
            legs.append(box((1.6, 46, 1.6), CRANE, bevel=0.1).at(lx, 23, lz))
            legs.append(box((2.6, 1.6, 3.2), DARK_STEEL, bevel=0.1).at(lx, 0.8, lz))
        braces.append(box((1.3, 1.3, 14), CRANE).at(lx, 44, 0))
        braces.append(box((1.0, 1.0, 14), CRANE).at(lx, 24, 0))
        braces.append(bar((lx, 24, -7), (lx, 44, 7), 0.8, shade(CRANE, 0.9)))
    for lz in (-7, 7):
        braces.append(box((16, 1.6, 1.6), CRANE).at(22, 46, lz))
        braces.append(box((16, 1.0, 1.0), CRANE).at(22, 9.5, lz))
    boom = box((86, 2.4, 3.4), CRANE, bevel=0.1).at(46, 48.5, 0)
    back = box((16, 2.4, 3.4), CRANE, bevel=0.1).at(6, 48.5, 0)
    weight = box((6, 5, 8), shade(STEEL, 0.9), bevel=0.2).at(2, 46, 0)
    tower = box((2, 16, 2), CRANE).at(22, 56, 0)
    ties = join(bar((22, 64, 0), (x, 49.7, 0), 0.35, WHITE_PAINT) for x in (-2, 62, 86))
    cabin = box((4.5, 3.5, 4.5), CABIN, bevel=0.2).at(40, 45.2, 0) + box((4.6, 1.4, 4.6), GLASS).at(40, 45.6, -0.05)
    trolley = box((5, 2, 4), DARK_STEEL, bevel=0.1).at(70, 46.4, 0)
    cables = join(bar((70 + dx, 45.4, dz), (70 + dx * 0.8, SPREADER_Y + 1.7, dz), 0.08, "#222222", caps=False)
                  for dx in (-1.4, 1.4) for dz in (-0.7, 0.7))
    spreader = container_spreader().at(70, SPREADER_Y, 0)
    stripes = join(box((1.62, 1.2, 1.62), WHITE_PAINT).at(lx, 2.6, lz) for lx in rails_x for lz in (-7, 7))
    shape = join(legs + braces) + boom + back + weight + tower + ties + cabin + trolley + cables + spreader + stripes
    for lx in rails_x:
        for lz in (-7, 7):
            colliders.append(_box(f"{name}_leg_{lx}_{lz + 7}", "metal", (lx, 23, z + lz), (2.0, 46, 2.0)))
    colliders.append(_box(f"{name}_beam", "metal", (22, 47, z), (18, 3, 16)))
    colliders.append(_box(f"{name}_boom", "metal", (44, 48.5, z), (104, 2.6, 3.6)))
    return shape.at(0, 0, z)


def container_spreader(length=16.0, width=3.0):
    """The frame that a crane lowers onto a container: two long beams and two end beams round a telescopic
    body, a headblock with its sheaves where the cables take it, and at each corner a casting with the
    twist-lock that turns in the container's corner, and a flipper that guides it down."""
    beam, depth = 0.5, 0.7
    ends = (-1, 1)
    sides = join(box((length, depth, beam), PAINT, bevel=0.06).at(0, 0, s * (width - beam) / 2) for s in ends)
    end_beams = join(box((0.6, depth, width), PAINT, bevel=0.06).at(s * (length / 2 - 0.3), 0, 0) for s in ends)
    body = box((6.5, 1.1, 1.7), shade(PAINT, 0.88), bevel=0.1).at(0, 0.1, 0)
    arms = join(box((length / 2 - 3.5, 0.5, 0.9), shade(STEEL, 1.1), bevel=0.04).at(s * (length / 4 + 1.6), 0.1, 0)
                for s in ends)
    headblock = box((3.4, 0.9, 2.2), DARK_STEEL, bevel=0.1).at(0, 1.1, 0)
    sheaves = join(cylinder(0.45, 0.3, STEEL, sides=10).turned(x=90).at(s * 1.1, 1.7, 0.15) for s in ends)
    corners = []
    for sx in ends:
        for sz in ends:
            x, z = sx * (length / 2 - 0.3), sz * (width / 2 - 0.3)
            corners.append(box((0.7, 0.45, 0.7), DARK_STEEL, bevel=0.05).at(x, -0.55, z))
            corners.append(cylinder(0.13, 0.4, "#c9ccd0", sides=6).at(x, -1.15, z))
            corners.append(box((0.12, 1.0, 0.8), DARK_STEEL).turned(z=sx * 25).at(x + sx * 0.55, -0.75, z))
    return sides + end_beams + body + arms + headblock + sheaves + join(corners)


def warehouse(colliders):
    """Brick sheds across the end of the quay: the backstop behind the targets."""
    left, right, z, depth, height = WAREHOUSE_LEFT, WAREHOUSE_RIGHT, WAREHOUSE_Z, WAREHOUSE_DEPTH, WAREHOUSE_HEIGHT
    width = right - left
    middle = (left + right) / 2
    walls = box((width, height, depth), BRICK, bevel=0.2).at(middle, height / 2, z + depth / 2)
    # Courses of brick: bands of a slightly different red, every two units up the front.
    bands = join(box((width + 0.1, 0.35, 0.1), shade(BRICK, 0.86)).at(middle, y, z - 0.04)
                 for y in numpy.arange(2, height, 2.4))
    plinth = box((width + 0.6, 2.2, 0.6), shade(CONCRETE, 0.85), bevel=0.1).at(middle, 1.1, z - 0.1)
    cornice = box((width + 1.2, 1.4, depth + 1.2), TRIM, bevel=0.15).at(middle, height + 0.3, z + depth / 2)
    # Saw-tooth roofs, their steep sides glazed.
    roofs = []
    for i in range(6):
        x0 = left + i * width / 6
        x1 = x0 + width / 6
        outline = [(x0, 0), (x1, 0), (x1, 7.5)]
        roof = extrude(outline, depth, shade("#6d5a52", 1 + 0.04 * (i % 2)), bevel=0.1)
        roofs.append(roof.at(0, height + 1, z + depth / 2))
    doors, windows = [], []
    for i, dx in enumerate(numpy.linspace(left + 14, right - 14, 4)):
        doors.append(box((11, 15, 0.4), shade("#5b6d73", 1 + jitter(0.05)), bevel=0.1).at(dx, 7.5, z - 0.15))
        doors.append(box((12.4, 1.0, 0.8), TRIM).at(dx, 15.5, z - 0.3))
        doors.append(join(box((11, 0.15, 0.1), shade("#5b6d73", 0.8)).at(dx, y, z - 0.4) for y in numpy.arange(1, 15, 1.2)))
        for j in (-1, 1):
            lit = random.random() < 0.45
            windows.append(box((4.2, 5.2, 0.3), LAMP if lit else GLASS).at(dx + j * 8.5, 22, z - 0.08))
            windows.append(box((4.8, 0.5, 0.7), TRIM).at(dx + j * 8.5, 19.2, z - 0.3))
    sign = box((30, 4, 0.4), "#2f4a5c", bevel=0.1).at(middle, 28.5, z - 0.3)
    letters = kit.text("QUAY 7", 2.6, WHITE_PAINT).at(middle - 8, 27.3, z - 0.55)
    colliders.append(_box("warehouse", "brick", (middle, height / 2, z + depth / 2), (width, height, depth)))
    colliders.append(_box("warehouse_roof", "brick", (middle, height + 4.5, z + depth / 2), (width, 8, depth)))
    return walls + bands + plinth + cornice + join(roofs) + join(doors) + join(windows) + sign + letters


def lamp_post(x, z, colliders, name):
    pole = cylinder(0.35, 22, STEEL, sides=8, top=0.25).at(x, 0, z)
    arm = bar((x, 21.6, z), (x + 3, 22.2, z), 0.3, STEEL)
    head = box((2.2, 0.6, 1.2), DARK_STEEL, bevel=0.1).at(x + 3.2, 22, z) + box((1.8, 0.2, 0.9), LAMP).at(x + 3.2, 21.65, z)
    colliders.append(_box(name, "metal", (x, 11, z), (0.7, 22, 0.7)))
    return pole + arm + head


def lane_lines():
    lines = []
    for x in (-13, 13):
        lines.append(box((0.5, 0.04, 190), PAINT).at(x, 0.025, 105))
    for z in range(30, 171, 20):
        lines.append(box((3.0, 0.04, 0.5), WHITE_PAINT).at(-13, 0.025, z))
        lines.append(box((3.0, 0.04, 0.5), WHITE_PAINT).at(13, 0.025, z))
    lines.append(box((14, 0.04, 0.4), PAINT).at(0, 0.025, 7))
    # Only their tops show; their sides are thinner than a texel of the lightmap.
    return join(lines).without(lambda face: face.normal.y < 0.7)


def scenery(colliders):
    parts = []
    # The shooting line: bollards along the edge, rope, pallets, a tarpaulin, drums and crates.
    for i, z in enumerate(range(-20, 240, 24)):
        parts.append(bollard(QUAY_EDGE - 2.2, z, colliders, f"bollard{i}"))
    parts.append(rope(QUAY_EDGE - 4.6, 5))
    parts.append(pallet(-7.5, 12, 8, colliders, "pallet1"))
    parts.append(pallet(-8.2, 16.2, -5, colliders, "pallet2", loaded=False))
    parts.append(tarp_stack(9.5, 20, -12, colliders, "tarp1"))
    for cx, cz, size, turn, name in ((-5.2, 19.5, 1.6, 14, "crate1"), (-6.6, 21.2, 1.3, -24, "crate2"),
                                     (17, 46, 1.7, 30, "crate3")):
        parts.append(crate(size).turned(y=turn).at(cx, 0, cz))
        colliders.append(_box(name, "wood", (cx, size / 2, cz), (size, size, size), turn))
    for dx, dz, colour, name in ((6.6, 26, "#3c6f86", "drum1"), (7.8, 27, "#b4493a", "drum2"),
                                 (7.1, 28.2, "#3c6f86", "drum3"), (-15, 60, "#b4493a", "drum4")):
        parts.append(drum(colour).turned(y=random.uniform(0, 360)).at(dx, 0, dz))
        colliders.append(_box(name, "metal", (dx, 0.875, dz), (1.1, 1.75, 1.1)))
    parts.append(quay_edge())
    # The middle: stacks of containers on the left, two cranes, lamps.
    stacks = ((-30, 34, 0, [1, 2]), (-30, 70, 0, [2, 3, 2]), (-31, 110, 0, [3, 2, 3, 1]),
              (-30, 152, 0, [2, 4, 3]), (-52, 40, 0, [3, 3, 4]), (-54, 96, 0, [4, 3, 4, 2]),
              (-52, 150, 0, [3, 4, 4]), (-80, 60, 0, [3, 2, 3]), (-80, 130, 0, [2, 3, 2]),
              (20, 197, 0, [1]))
    for i, (x, z, turn, heights) in enumerate(stacks):
        parts.append(container_stack(x, z, turn, heights, colliders, f"stack{i}"))
    parts.append(pallet(-18, 92, 30, colliders, "pallet3"))
    parts.append(tarp_stack(-17, 130, 80, colliders, "tarp2"))
    for z, name in ((96, "crane1"), (166, "crane2")):
        parts.append(quay_crane(z, colliders, name).at(CRANE_SHIFT))
        for collider in colliders:
            if collider["name"].startswith(name):
                collider["position"][0] = round(collider["position"][0] + CRANE_SHIFT, 4)
    for i, z in enumerate((24, 84, 144)):
        parts.append(lamp_post(-17, z, colliders, f"lamp{i}"))
    parts.append(warehouse(colliders))
    shape = join(parts).without(_unseen)
    return _ribbed_uvs(shape)


def _unseen(face):
    """Faces that no view of the field meets: the shooter, the arrow's camera and the intros all look from
    the lane between the stacks and the cranes, so the stacks' outer sides and the cranes' and the quay's
    seaward sides face away from every one of them; only the tug's first intro looks back up the quay, and
    from no farther than LOOKS_BACK_FROM, so the backs of what stands beyond it go unseen too. Nor does
    anyone see what rests on the quay or on another container. They would cost triangles and room in the
    lightmap."""
    normal, centre = face.normal, face.centre
    return ((normal.y < -0.7 and centre.y < 0.12) or (normal.x < -0.7 and centre.x < STACKS_INNER)
            or (normal.x > 0.7 and centre.x > SEAWARD) or (normal.y < -0.7 and centre.x < STACKS_INNER)
            or (normal.z > 0.7 and centre.z > LOOKS_BACK_FROM))


# The hull, the tug, the water and the far shore: lit by the sun as they are drawn.

def hull(colliders):
    """A cargo ship moored along the basin, bow towards the warehouse, bridge at the stern."""
    near, far, side, beam = HULL_NEAR, HULL_FAR, HULL_X, HULL_BEAM
    half = beam / 2
    centre = side + half

    def section(z, top):
        taper = 1.0
        if z > far - 34:
            taper = max(0.08, 1 - ((z - (far - 34)) / 34) ** 1.6)
        if z < near + 10:
            taper = 0.86 + 0.14 * (z - near) / 10
        w = half * taper
        return [(centre - w * 0.8, WATER_LEVEL - 2, z), (centre - w, WATER_LEVEL + 1.5, z), (centre - w, top, z),
                (centre + w, top, z), (centre + w, WATER_LEVEL + 1.5, z), (centre + w * 0.8, WATER_LEVEL - 2, z)]

    zs = [near + (far - near) * t for t in numpy.linspace(0, 1, 22)]
    rings = [section(z, HULL_TOP + 2.5 * max(0, (z - (far - 30)) / 30)) for z in zs]
    body = loft(rings, HULL, caps=True).two_sided().graded(
        lambda p, c: HULL_RED if p.y < WATER_LEVEL + 1.2 else (shade(HULL, 0.75) if p.y > HULL_TOP - 1.2 else c))
    bridge = box((22, 16, 12), CABIN, bevel=0.3).at(centre, HULL_TOP + 8, near + 14)
    windows = box((22.2, 1.8, 12.2), GLASS).at(centre, HULL_TOP + 13.5, near + 14)
    wing = box((beam + 2, 1.0, 4), CABIN).at(centre, HULL_TOP + 15.3, near + 18)
    funnel = cylinder(3, 9, "#b04532", sides=10).at(centre, HULL_TOP + 16, near + 9)
    mast = bar((centre, HULL_TOP, far - 40), (centre, HULL_TOP + 18, far - 40), 0.4, CABIN)
    cargo = []
    for i, z in enumerate(range(near + 34, far - 44, 20)):
        for j in range(3):
            levels = 1 + (i + j) % 3
            for level in range(levels):
                colour = shade(random.choice(CONTAINERS), 0.9)
                cargo.append(box((7.3, 7.6, 18.0), colour, bevel=0.05)
                             .at(centre - 8 + 8 * j, HULL_TOP + 3.8 + level * 7.8, z))
    colliders.append(_box("hull", "metal", (centre, (WATER_LEVEL + HULL_TOP) / 2, (near + far) / 2),
                          (beam, HULL_TOP - WATER_LEVEL, far - near)))
    colliders.append(_box("bridge", "metal", (centre, HULL_TOP + 10, near + 14), (beam, 20, 14)))
    colliders.append(_box("deck_cargo", "metal", (centre, HULL_TOP + 12, (near + far) / 2 - 4), (beam, 24, far - near - 70)))
    return body + bridge + windows + wing + funnel + mast + join(cargo)


def tugboat():
    """A harbour tug that sails in while the shooter steps up; it rests at the origin of its node."""
    hull_outline = [(-2.8, 0), (2.8, 0), (3.2, 3.2), (-3.2, 3.2)]
    # The bow points along +z: the way the tug sails at its berth.
    body = extrude(hull_outline, 16, "#2d5f79", bevel=0.3).warped(
        lambda p: (p.x * (1 - max(0, (p.z - 3) / 6) ** 2 * 0.8), p.y, p.z))
    band = box((6.6, 0.6, 13), "#e8e1d2").at(0, 3.1, -1.5)
    cabin = box((4.2, 3.6, 5.5), CABIN, bevel=0.2).at(0, 5.0, -1) + box((4.3, 1.1, 5.6), GLASS).at(0, 5.9, -1)
    stack = cylinder(0.9, 3.0, "#b04532", sides=8).at(0, 6.8, -3.5)
    tyres = join(cylinder(0.6, 0.4, RUBBER, sides=8).turned(z=90).at(sx * 3.1, 2.0, z)
                 for sx in (-1, 1) for z in (-5, -1, 3))
    return (body + band + cabin + stack + tyres).at(0, 2.0, 0)


def basin():
    """The water: round the quay and out to the horizon, one level surface."""
    far = 2600
    return polygon([(QUAY_EDGE - 2, WATER_LEVEL, -400), (QUAY_EDGE - 2, WATER_LEVEL, far), (far, WATER_LEVEL, far),
                    (far, WATER_LEVEL, -400)], WATER, facing=(0, 1, 0)) + \
        polygon([(-far, WATER_LEVEL, QUAY_FAR - 2), (-far, WATER_LEVEL, far), (QUAY_EDGE, WATER_LEVEL, far),
                 (QUAY_EDGE, WATER_LEVEL, QUAY_FAR - 2)], WATER, facing=(0, 1, 0))


def breakwater(colliders):
    """A bank of rock across the basin, with a lighthouse at its head."""
    rng = Random(5)
    stones = []
    start, end = (120, 330), (420, 300)
    for i in range(26):
        t = i / 25
        x, z = start[0] + (end[0] - start[0]) * t, start[1] + (end[1] - start[1]) * t
        size = rng.uniform(6, 10)
        stones.append(box((size, size * 0.6, size * 0.9), shade(ROCK, rng.uniform(0.85, 1.1)), bevel=1.2)
                      .turned(x=rng.uniform(-15, 15), y=rng.uniform(0, 90)).at(x, WATER_LEVEL + 1.5, z))
    turn = degrees(atan2(end[0] - start[0], end[1] - start[1]))
    colliders.append(_box("breakwater", "rock", ((start[0] + end[0]) / 2, WATER_LEVEL + 2, (start[1] + end[1]) / 2),
                          (10, 7, 300), turn))
    tower = cylinder(3.6, 26, WHITE_PAINT, sides=12, top=2.6).at(110, WATER_LEVEL + 2, 332)
    bands = join(cylinder(3.5 - 0.35 * i * 1.0, 2.6, "#b83e30", sides=12, caps=False).at(110, WATER_LEVEL + 6 + 7 * i, 332)
                 for i in range(3))
    lantern = cylinder(2.2, 3, LAMP, sides=8).at(110, WATER_LEVEL + 28, 332) + \
        cylinder(2.8, 1.6, "#3c3a38", sides=8, top=0.2).at(110, WATER_LEVEL + 31, 332)
    colliders.append(_box("lighthouse", "concrete", (110, WATER_LEVEL + 16, 332), (7, 32, 7)))
    return join(stones) + tower + bands + lantern


def skyline(colliders):
    """Far hills round the bay, with a town's roofs and a row of cranes at their feet."""
    rng = Random(13)
    parts = [breakwater(colliders)]
    ridge = []
    for i in range(40):
        a = pi * (0.12 + 0.76 * i / 39)
        x, z = _shore(a, 1010 + 50 * sin(i * 1.3))
        ridge.append((x, 40 + 40 * sin(i * 0.7 + 0.5) ** 2 + 25 * sin(i * 1.9), z))
    feet = [(x * 0.97, WATER_LEVEL - 2, z * 0.97) for x, _, z in ridge]
    parts.append(loft([feet, ridge], HILL, caps=False).two_sided())
    for i in range(44):
        a = pi * (0.16 + 0.68 * rng.random())
        x, z = _shore(a, 950)
        if z < QUAY_FAR + 80:
            continue
        w, h = rng.uniform(10, 24), rng.uniform(8, 26)
        parts.append(box((w, h, 10), shade(mix(HILL, "#b98f84", rng.random() * 0.5), 1.05), bevel=0.5)
                     .turned(y=degrees(a)).at(x, WATER_LEVEL - 1 + h / 2, z))
    for x, z in ((-240, 620), (-170, 640), (-100, 655), (260, 800), (330, 790)):
        legs = join(box((2.4, 42, 2.4), shade(CRANE, 0.9)).at(x + dx, 21, z) for dx in (-6, 6))
        beam = box((40, 3, 3), shade(CRANE, 0.9)).at(x + 10, 44, z)
        parts.append(legs + beam)
    return join(parts)


def _shore(angle, radius):
    """A point of the bay's far shore: wider across than deep."""
    return -cos(angle) * radius * 1.1, sin(angle) * radius * 0.92 + 60


def cloud_ring():
    """Long evening clouds far round the field; the sky node turns them with the wind."""
    rng = Random(21)
    clouds = []
    for i in range(34):
        a = tau * i / 34 + rng.uniform(-0.05, 0.05)
        y = rng.uniform(115, 240)
        length, thickness = rng.uniform(120, 280), rng.uniform(10, 24)
        colour = mix("#f7cfae", "#c9a6b8", (y - 115) / 125)
        alpha = rng.uniform(0.55, 0.85)
        outline = []
        for k in range(12):
            t = tau * k / 12
            outline.append((cos(t) * length / 2, sin(t) * thickness / 2 * (1 + 0.3 * sin(t * 3 + i))))
        centre = (cos(a) * CLOUD_RADIUS, y, sin(a) * CLOUD_RADIUS)
        points = [(centre[0] - sin(a) * u, centre[1] + v, centre[2] + cos(a) * u) for u, v in outline]
        lit = (*colour[:3], alpha)
        shaded = (*shade(colour, 0.86)[:3], alpha * 0.7)
        face = polygon(points, lit).graded(lambda p, c, y0=centre[1]: lit if p.y > y0 else shaded)
        clouds.append(face.two_sided())
    return join(clouds)


# Materials, motion and the template.

def write_materials():
    common.write_lightmapped("Harbour/Ground", f"{FOLDER}/ground_light", texture=f"{FOLDER}/slabs")
    common.write_lightmapped("Harbour/Baked", f"{FOLDER}/props_light")
    common.write_lightmapped("Harbour/Ribbed", f"{FOLDER}/props_light", texture=f"{FOLDER}/ribs")
    kit.write_json("Materials/Harbour/Painted.mat.json", {"shader": "Scenery/Lit"})
    kit.write_json("Materials/Harbour/Water.mat.json", {"shader": "Scenery/Water", "values": {
        "_SkyColor": "#f1c3a0d0", "_WaveSize": 34, "_WaveSpeed": 1.2, "_WaveHeight": 0.3, "_Glitter": 0.6}})
    kit.write_json("Materials/Harbour/Clouds.mat.json", {"shader": "Unlit/Transparent", "keywords": ["NO_FOG"]})
    common.write_sky("Harbour/Sky", {
        "_TopColor": "#3d5696", "_HorizonColor": "#f2b98f", "_GroundColor": "#8a7f86", "_CloudColor": "#fde3cc",
        "_CloudShade": "#b896a6", "_CloudCover": 0.3, "_CloudScale": 0.7, "_SunSize": 2.4, "_SunGlow": 0.55})


def write_motion():
    """The sky's two turns, and the two ways the tug comes in to its berth."""
    turn = {"wrap": "Loop", "tracks": {".": {"rotation.y": [[0, 0], [1, 360]]}}}
    back = {"wrap": "Loop", "tracks": {".": {"rotation.y": [[0, 0], [1, -360]]}}}
    kit.write_json(f"{SKY_CONTROLLER}.animator.json", {"states": {
        "windcloud": {"clip": turn}, "windcloudcounterwise": {"clip": back}}})
    # In from the open bay past the ship's bow, then round to face up the basin at the berth.
    kit.write_json(f"{INTROS}/harbour_tug_in.clip.json", {"ease": "SineInOut", "tracks": {".": {
        "position": [[0, [-7, 0, 85]], [3, [-6, 0, 22]], [6, [0, 0, 0]]],
        "rotation.y": [[0, -180], [3, -172], [6, 0]]}}})
    # Out from behind the shooter, along the quay.
    kit.write_json(f"{INTROS}/harbour_tug_along.clip.json", {"ease": "QuadOut", "tracks": {".": {
        "position": [[0, [-4, 0, -190]], [4, [0, 0, 0]]], "rotation.y": [[0, 4], [4, 0]]}}})


def write_template(colliders):
    """The field's template: the sun, the sky, the quay's scenery and colliders, the tug at its berth that
    the intros bring in, the spray and motes on the wind, and the catches for what the scenery misses."""
    sun = common.sun(common.sun_angles(SUN, digits=2), "#ffc894", 1.1)
    environment = common.environment("Harbour/Sky", ambientSky="#9ea6c8", ambientGround="#b8978a",
                                     fogColor="#e6b59a", fogStart=80, fogEnd=1250, fogLimit=0.7)
    overrides = {"ground": {"tag": "concrete", "layer": "ground", "components": {"MeshCollider": {}}},
                 "shore": {"tag": "rock", "components": {"MeshCollider": {}}}}
    wind = common.wind_effect("wind", [
        # Spray lifting off the basin along the quay's edge.
        {"name": "spray", "position": [QUAY_EDGE + 10, WATER_LEVEL + 0.5, 90], "components": {"ParticleSystem": {
            "looping": True, "prewarm": True, "duration": 4, "rateOverTime": 6, "maxParticles": 60,
            "shape": "Box", "box": [16, 0.5, 180], "lifetime": [5, 8], "speed": [0.2, 0.6], "velocity": [0.6, 0.4, 0],
            "turbulence": 0.4, "size": [2.5, 5], "sizeOverLife": [[0, 0.6], [1, 1.4]], "color": "#fbe7d6",
            "alphaOverLife": [[0, 0], [0.3, 0.22], [1, 0]]}}},
        # Motes that glint in the low sun over the quay.
        {"name": "motes", "position": [0, 3, 60], "components": {"ParticleSystem": {
            "looping": True, "prewarm": True, "duration": 5, "rateOverTime": 10, "maxParticles": 80,
            "shape": "Box", "box": [50, 6, 110], "lifetime": [6, 9], "speed": [0.05, 0.2], "velocity": [0.5, 0.05, 0],
            "turbulence": 0.3, "size": [0.08, 0.16], "color": "#ffdcaa", "alphaOverLife": [[0, 0], [0.2, 0.8], [1, 0]]}}},
    ])
    common.write_field("Harbour", ("HarbourPlugin", {}), sun, environment, [
        common.scenery(MODEL, overrides),
        common.sky(SKY_CONTROLLER, [{"name": "clouds", "model": CLOUDS_MODEL}]),
        # The intro's tug: it rests at its berth, and each intro brings it there.
        {"name": "berth", "position": list(TUG_BERTH), "children": [
            {"name": "tug", "tag": "amsound", "components": {"Animation": {}}, "children": [
                {"name": "boat", "model": TUG_MODEL}]}]},
        wind,
        common.colliders_of(colliders),
        # The water, for shots that drop into the basin beside the quay.
        common.block("basin", "miss", (0, WATER_LEVEL - 5, 900), (6000, 10, 2800)),
        # Under the quay's surface, for a ray that slips between two of its triangles; found by its name as the
        # field's "ground", which keeps the arrows that land.
        common.block("ground", "concrete", ((QUAY_LEFT + QUAY_EDGE) / 2, -5.05, (QUAY_NEAR + QUAY_FAR) / 2),
                     (QUAY_EDGE - QUAY_LEFT, 10, QUAY_FAR - QUAY_NEAR), layer="ground"),
        # Whatever passes over the skyline ends here, so that every shot meets something.
        common.block("skyline_catch", "miss", (0, 0, 1300), (8000, 8000, 10)),
    ])

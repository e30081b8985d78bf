"""The FactoryII field: a brick machine hall under a sawtooth roof, on a bright morning.

Foreground: the shooting line under a steel gantry that crosses the hall, a raised walkway along the right
wall with its stair, crates and drums. Middle: a sealed green floor with yellow walkways, two belt
conveyors on the left carrying cartons, machines in a row on the right, a travelling crane on runway
beams. Far: the end wall with its loading doors and a band of windows. The roof's glazed faces look
towards the far end; the low sun shines in through them, and its shafts lean towards the shooter.

The floor, the roof, the walls and the props are lit by four baked lightmaps: the sun through the roof
lights, the sky through them and the windows, and a few high lamps. The shafts are drawn as glowing cards.
"""

from math import cos, radians, sin
from random import Random

import numpy

import kit
from kit import bar, box, cylinder, extrude, join, polygon, shade, to_object

from . import bake, common
from .common import collider

MODEL = "Models/Fields/FactoryII/factory2"
FOLDER = "Fields/FactoryII"
INTROS = "Prefabs/Environment"

# A low morning sun beyond the far end, shining in through the roof lights towards the shooter.
SUN = (-0.42, -0.74, -0.52)
SUN_COLOUR = (1.0, 0.88, 0.7)
SUN_STRENGTH = 1.4
SUN_SOFTNESS = 4.0  # Degrees: wide enough that the patches under the roof lights fade out at their edges.
SKY_LIGHT = (0.42, 0.5, 0.64)
SKY_STRENGTH = 1.6  # The sky reaches in only through the roof lights and windows.
LAMP_COLOUR = (1.0, 0.9, 0.74)
SHAFT_GLOW = 0.55  # The most that a shaft adds to what is behind it, where it leaves the glass.
LAMP_POWER = 1800  # Watts of each high-bay lamp: they fill the hall's shade, never outshine the sun.

FLOOR = "#8e9a8f"
WALKWAY = "#e1b52e"
BRICK = "#98573f"
WALL_TINT = "#f2ede8"  # The walls' colour is in their brick texture; this only lifts it.
MORTAR = "#b39a88"
PLINTH = "#6f7770"
STEEL = "#6d7479"
STEEL_DARK = "#474d52"
DECK = "#666d72"  # Walkway grating, lighter than the steel so that it reads from above.
GIRDER = "#e0a91f"
ROOF = "#c9c7bf"
MACHINE_GREEN = "#4f7e6c"
MACHINE_CREAM = "#d9d3bf"
HAZARD_DARK = "#2f2d2a"
RUBBER = "#2b2b2d"
WOOD = "#b08656"
CARDBOARD = "#b98f5e"
TARP = "#7d5f3e"
PAINT_WHITE = "#ecebe4"
GLOW_WINDOW = "#e4eef7"
GLOW_LAMP = "#fff4de"

# The hall: closed all round, roofed by teeth whose glazed faces look along +z.
LEFT, RIGHT = -36.0, 36.0
NEAR, FAR = -24.0, 204.0
LAID = common.GroundMap.straight(LEFT, RIGHT, NEAR, FAR)  # How the floor's lightmap lies.
EAVES_Y, RIDGE_Y = 17.0, 25.0
TOOTH = 19.0  # Each tooth of the roof rises over 19 units of z and ends in a glazed face; twelve span the hall.
TEETH_ZS = [NEAR + TOOTH * i for i in range(12)]  # Where each tooth begins, low.
COLUMN_XS = (-26.0, 26.0)
COLUMN_ZS = [NEAR + 8 + 20 * i for i in range(12)]
RUNWAY_Y = 14.0
CRANE_Z = 96.0
BELT_TOP = 3.36
PAINT_Y = 0.02
SHOOTING_LINE_Z = 1.2  # Just ahead of the shooter's feet.

# The gantry that crosses the hall behind the shooting line, and the walkway along the right wall.
GANTRY_Z, GANTRY_Y, GANTRY_DEPTH = -9.0, 9.0, 4.0
WALK_X0, WALK_X1, WALK_Y = 17.5, 24.5, 6.5  # Inside the columns, clear of their flanges.
WALK_NEAR, WALK_FAR = -20.0, 60.0
GANTRY_GAP = 3.0  # Half the width of the gap in the gantry's front rail, over the shooting line.
WALK_GAP = (9.0, 17.0)  # Where the walkway's handrail is open, beside the stand at its foot.

# Where a level may stand its shooter, and the field's rows say which.
STANDS = {"line": (0, 0, 0), "walkway_foot": (12, 0, 18), "conveyor_end": (-10, 0, 8)}
EYE = 5.0

random = Random(61)


def make():
    colliders = []
    ground = to_object("ground", floor(), material="FactoryII/Floor")
    roof = to_object("roof", roof_mesh(colliders), material="FactoryII/Roof")
    walls = to_object("walls", wall_mesh(colliders), material="FactoryII/Walls")
    props = to_object("props", scenery(colliders), material="FactoryII/Props")
    glow = to_object("glow", glowing_faces(), material="FactoryII/Glow")
    shafts = to_object("shafts", light_shafts(), material="FactoryII/Shaft")
    common.model_root("factory2", (ground, roof, walls, props, glow, shafts))
    shafts.hide_render = True  # The shafts are drawn, never baked.
    glow.hide_render = True

    light_the_hall()
    bake.add_lightmap_uvs(ground, LAID.uv)
    bake.add_lightmap_uvs(roof)
    bake.add_lightmap_uvs(walls)
    bake.add_lightmap_uvs(props)
    floor_light = bake.baked_light(ground, (384, 1152), samples=160, passes=4)
    roof_light = bake.baked_light(roof, (512, 512), samples=96, passes=6)
    wall_light = bake.baked_light(walls, (1024, 1024), samples=64, passes=3)
    props_light = bake.baked_light(props, (1024, 1024), samples=64, passes=2)
    bake.write_lightmaps(FOLDER, {"floor_light": floor_light, "roof_light": roof_light, "wall_light": wall_light,
                                  "props_light": props_light}, _hall_light(floor_light))
    kit.write_png(f"{FOLDER}/floor.png", floor_grain())
    kit.write_png(f"{FOLDER}/brick.png", brick_courses())
    kit.write_png(f"{FOLDER}/shaft.png", shaft_glow())
    kit.write_png(f"{FOLDER}/cloud.png", cloud_puff())

    bake.remove_lights()
    shafts.hide_render = glow.hide_render = False
    common.export(MODEL, ground, roof, walls, props, glow, shafts)
    write_materials()
    write_intros()
    common.write_turning_sky(FOLDER)
    write_field(colliders)


def jitter(amount):
    return random.uniform(-amount, amount)


# Light.

def light_the_hall():
    """The sun through the roof lights, high lamps over the lanes, and the sky beyond the glass."""
    bake.add_sun(SUN, SUN_COLOUR, SUN_STRENGTH, softness=SUN_SOFTNESS)
    bake.add_down_lamps([(x, EAVES_Y - 3.6, z) for x in (-14.0, 14.0) for z in range(0, 200, 28)], LAMP_POWER,
                        LAMP_COLOUR, spread=120, blend=0.8, softness=1.0)
    bake.light_all_round("sky", SKY_LIGHT, SKY_STRENGTH)


def _hall_light(floor_light):
    """The light on the open floor away from the sun patches: what the display calls full light."""
    return float(numpy.percentile(LAID.patch(floor_light, (10, 120), (-8, 8)), 60))


# The floor: sealed concrete, its lightmap laid straight over it.

def floor():
    ground = common.flat_grid(numpy.linspace(NEAR, FAR, 49), numpy.linspace(LEFT, RIGHT, 17), FLOOR)

    def wear(point, colour):
        scuff = 0.04 * sin(point.x * 0.17 + 0.4) * cos(point.z * 0.09) + 0.03 * sin(point.z * 0.23 + point.x * 0.1)
        lane = 0.05 * max(0.0, 1 - abs(point.x - 4) / 3)  # Forklifts keep to the middle.
        return shade(colour, 1 + scuff - lane)
    return ground.graded(wear).mapped(lambda point: (point.x / 10, point.z / 10))


def floor_grain(size=256):
    """A tile of the sealed floor: fine speckle and broad, faint mottling, repeated every ten units."""
    field = common.noise(size, seed=23)
    value = 0.95 + 0.025 * field(30, 128, 0) + 0.012 * field(2, 8, 1.4)
    value = numpy.clip(value - numpy.clip(field(50, 128, 0) - 2.8, 0, 1) * 0.12, 0, 1)
    return numpy.dstack([value * 0.98, value, value * 0.98])


def brick_courses(size=256):
    """A tile of brick in stretcher bond, eight units wide and high: twelve courses, two bricks a course."""
    y, x = numpy.mgrid[0:size, 0:size] / size
    course = numpy.floor(y * 12)
    along = (x * 2 + 0.5 * (course % 2)) % 1
    up = (y * 12) % 1
    joint = (up < 0.12) | (along < 0.035)
    rng = numpy.random.default_rng(5)
    index = numpy.floor(x * 2 + 0.5 * (course % 2)).astype(int) % 2
    tone = rng.uniform(0.88, 1.08, (12, 2))[course.astype(int), index]
    grain = 1 + 0.05 * common.noise(size, seed=6)(20, 128, 0)
    brick = numpy.array([int(BRICK[i:i + 2], 16) / 255 for i in (1, 3, 5)])
    mortar = numpy.array([int(MORTAR[i:i + 2], 16) / 255 for i in (1, 3, 5)])
    colour = numpy.where(joint[..., None], mortar, brick * (tone * grain)[..., None])
    return numpy.clip(colour, 0, 1)


def shaft_glow(size=64):
    """A shaft's glow: brightest where it leaves the glass (the top row), fading to nothing at the floor
    and at both sides."""
    y, x = numpy.mgrid[0:size, 0:size] / (size - 1)
    along = (1 - y) ** 0.8 * numpy.clip(y * 5, 0, 1)
    across = numpy.sin(numpy.pi * x) ** 2
    alpha = SHAFT_GLOW * along * across
    return numpy.dstack([numpy.ones_like(x), numpy.full_like(x, 0.93), numpy.full_like(x, 0.8), alpha])


def cloud_puff():
    """A soft white puff for the cloud cards seen through the roof."""
    return common.puff(((-0.4, 0.05, 0.28, 0.24), (0.05, -0.1, 0.4, 0.32), (0.5, 0.1, 0.26, 0.2)),
                       light=(0.88, 0.12), tint=(0.97, 0.94))


# The roof: sawtooth teeth on trusses, their glazed faces open to the sky.

def roof_mesh(colliders):
    parts = []
    width = RIGHT - LEFT
    for z0 in TEETH_ZS:
        z1 = z0 + TOOTH
        # The sloping sheet, seen from below, then the glazed face's frame: sill, head and mullions.
        parts.append(polygon([(LEFT, EAVES_Y, z0), (RIGHT, EAVES_Y, z0), (RIGHT, RIDGE_Y, z1), (LEFT, RIDGE_Y, z1)],
                             ROOF, facing=(0, -1, 0.4)))
        parts.append(box((width, 0.6, 0.5), STEEL_DARK).at(0, EAVES_Y + 0.3, z1))
        parts.append(box((width, 0.5, 0.6), STEEL_DARK).at(0, RIDGE_Y - 0.25, z1))
        for x in numpy.arange(LEFT + 4, RIGHT - 1, 4.0):
            parts.append(box((0.22, RIDGE_Y - EAVES_Y, 0.3), STEEL_DARK).at(float(x), (RIDGE_Y + EAVES_Y) / 2, z1))
        # The valley gutter and the truss under each tooth.
        parts.append(box((width, 0.8, 1.2), STEEL).at(0, EAVES_Y - 0.4, z1))
        parts.append(truss(z1 - TOOTH / 2))
    colliders.append(collider("roof", "metal", (0, (EAVES_Y + RIDGE_Y) / 2 + 0.5, (NEAR + FAR) / 2),
                              (width, RIDGE_Y - EAVES_Y + 1, FAR - NEAR)))
    return join(parts)


def truss(z):
    """A steel truss across the hall under a tooth: top and bottom chords with diagonals between."""
    parts = [bar((LEFT, EAVES_Y - 0.4, z), (RIGHT, EAVES_Y - 0.4, z), 0.35, STEEL),
             bar((LEFT, EAVES_Y - 2.6, z), (RIGHT, EAVES_Y - 2.6, z), 0.35, STEEL)]
    xs = numpy.linspace(LEFT, RIGHT, 13)
    for i, (a, b) in enumerate(zip(xs, xs[1:])):
        low, high = (EAVES_Y - 2.6, EAVES_Y - 0.4) if i % 2 == 0 else (EAVES_Y - 0.4, EAVES_Y - 2.6)
        parts.append(bar((float(a), low, z), (float(b), high, z), 0.2, STEEL))
    return join(parts)


# The walls: brick on a painted plinth, a band of windows at the far end, doors.

def wall_mesh(colliders):
    """The brick shell, its colour all in the brick texture, and the pilasters behind the columns."""
    parts = []
    length, middle = FAR - NEAR, (NEAR + FAR) / 2
    width = RIGHT - LEFT
    top = RIDGE_Y + 1.4
    for x in (LEFT - 0.5, RIGHT + 0.5):
        parts.append(box((1.0, top, length), WALL_TINT).at(x, top / 2, middle))
    for z in (FAR + 0.5, NEAR - 0.5):
        parts.append(box((width, top, 1.0), WALL_TINT).at(0, top / 2, z))
    for z in COLUMN_ZS:
        for x, side in ((LEFT, -1), (RIGHT, 1)):
            parts.append(box((0.8, EAVES_Y, 2.2), shade(WALL_TINT, 0.9)).at(x - side * 0.4, EAVES_Y / 2, z))
    colliders += [
        collider("wall_left", "brick", (LEFT - 0.5, top / 2, middle), (1.0, top, length)),
        collider("wall_right", "brick", (RIGHT + 0.5, top / 2, middle), (1.0, top, length)),
        collider("wall_far", "brick", (0, top / 2, FAR + 0.5), (width, top, 1.0)),
        collider("wall_near", "brick", (0, top / 2, NEAR - 0.5), (width, top, 1.0)),
    ]

    def brickwork(point):
        return ((point.x + point.z) / 8, point.y / 8)
    return join(parts).mapped(brickwork).without(_unseen)


def wall_dressing(colliders):
    """A painted plinth round the foot of the walls, and the loading doors in the far one."""
    length, middle = FAR - NEAR, (NEAR + FAR) / 2
    width = RIGHT - LEFT
    parts = [box((0.1, 3.0, length), PLINTH).at(x, 1.5, middle) for x in (LEFT + 0.05, RIGHT - 0.05)]
    parts += [box((width, 3.0, 0.1), PLINTH).at(0, 1.5, z) for z in (FAR - 0.05, NEAR + 0.05)]
    colliders.append(collider("doors", "metal", (-12, 5.5, FAR - 0.4), (28, 11, 0.8)))
    return join(parts) + loading_doors()


def _unseen(face):
    centre, normal = face.centre, face.normal
    return ((normal.x > 0.7 and centre.x > RIGHT + 0.01) or (normal.x < -0.7 and centre.x < LEFT - 0.01)
            or (normal.z > 0.7 and centre.z > FAR + 0.01) or (normal.z < -0.7 and centre.z < NEAR - 0.01)
            or (normal.y > 0.7 and centre.y > RIDGE_Y) or (normal.y < -0.7 and centre.y < 0.05))


def loading_doors():
    """Two sliding steel doors on the far wall, ribbed, on a rail, with a hazard-striped threshold."""
    parts = []
    for x in (-19.0, -5.0):
        parts.append(box((13.6, 10.6, 0.4), shade("#5f7f95", 1 + jitter(0.03)), bevel=0.06).at(x, 5.5, FAR - 0.3))
        for i in range(9):
            parts.append(box((13.2, 0.2, 0.2), shade("#5f7f95", 0.82)).at(x, 1.0 + i * 1.15, FAR - 0.55))
        parts.append(box((0.3, 1.4, 0.3), STEEL_DARK).at(x + 5.8, 5.0, FAR - 0.6))
    parts.append(box((30, 0.6, 0.8), STEEL_DARK).at(-12, 11.3, FAR - 0.45))
    for i in range(10):
        colour = GIRDER if i % 2 == 0 else HAZARD_DARK
        parts.append(box((2.8, 0.04, 1.2), colour).at(-25.6 + i * 2.8 + 1.4, PAINT_Y, FAR - 1.2))
    sign = (box((7.5, 1.6, 0.15), "#2f6f9e", bevel=0.05).at(14, 9.0, FAR - 0.08)
            + kit.text("HALL 2", 1.0, PAINT_WHITE).at(14, 9.0, FAR - 0.18))
    return join(parts) + sign


# The props.

def column(x, z):
    """A steel column of two flanges and a web, on a base plate, carrying the crane's runway bracket."""
    parts = [box((1.4, EAVES_Y, 0.22), STEEL).at(x, EAVES_Y / 2, z - 0.6),
             box((1.4, EAVES_Y, 0.22), STEEL).at(x, EAVES_Y / 2, z + 0.6),
             box((0.18, EAVES_Y, 1.0), shade(STEEL, 0.9)).at(x, EAVES_Y / 2, z),
             box((2.0, 0.2, 2.0), STEEL_DARK).at(x, 0.1, z),
             box((1.6, 1.2, 1.6), GIRDER, bevel=0.05).at(x, 0.7, z)]
    for i in range(3):
        parts.append(box((1.66, 0.22, 1.66), HAZARD_DARK).at(x, 0.35 + i * 0.4, z))
    inward = -1 if x > 0 else 1
    parts.append(box((2.2, 0.8, 1.2), STEEL_DARK).at(x + inward * 1.4, RUNWAY_Y - 0.9, z))
    return join(parts)


def runway(x):
    """The crane's rail beam along the hall on the columns' brackets."""
    inward = -1 if x > 0 else 1
    length, middle = FAR - NEAR - 4, (NEAR + FAR) / 2
    return (box((1.0, 1.4, length), GIRDER).at(x + inward * 2.0, RUNWAY_Y, middle)
            + box((0.3, 0.3, length), STEEL_DARK).at(x + inward * 2.0, RUNWAY_Y + 0.85, middle))


def crane(z):
    """The travelling crane: a box girder across the runways, end carriages, a trolley and its hook."""
    span = COLUMN_XS[1] - COLUMN_XS[0] - 4
    y = RUNWAY_Y + 1.9
    parts = [box((span, 2.2, 1.6), GIRDER, bevel=0.08).at(0, y, z - 1.2),
             box((span, 2.2, 1.6), GIRDER, bevel=0.08).at(0, y, z + 1.2)]
    for x in (-span / 2, span / 2):
        parts.append(box((1.6, 1.4, 7.0), shade(GIRDER, 0.9), bevel=0.08).at(x, RUNWAY_Y + 1.6, z))
        parts.append(box((1.7, 0.5, 7.1), HAZARD_DARK).at(x, RUNWAY_Y + 1.1, z))
    trolley = 4.0
    parts.append(box((3.0, 1.6, 4.4), shade("#c98f18", 1.0), bevel=0.08).at(trolley, y + 1.9, z))
    for s in (-0.35, 0.35):
        parts.append(bar((trolley + s, y - 1.0, z), (trolley + s, 6.0, z), 0.08, STEEL_DARK))
    parts.append(box((1.4, 1.0, 1.0), GIRDER, bevel=0.1).at(trolley, 5.6, z))
    hook = [bar((trolley, 5.1, z), (trolley, 4.2, z), 0.25, STEEL_DARK),
            bar((trolley, 4.2, z), (trolley + 0.6, 3.7, z), 0.25, STEEL_DARK),
            bar((trolley + 0.6, 3.7, z), (trolley + 0.7, 4.2, z), 0.25, STEEL_DARK)]
    text = kit.text("10 t", 0.8, HAZARD_DARK).at(-4, y, z - 2.02)
    return join(parts + hook) + text


def gantry():
    """The steel catwalk that crosses the hall behind the shooting line: grating deck, toe boards, rails,
    and legs at both ends and in the middle."""
    z, y, depth = GANTRY_Z, GANTRY_Y, GANTRY_DEPTH
    span = RIGHT - LEFT
    parts = [box((span, 0.3, depth), DECK).at(0, y - 0.15, z),
             box((span, 0.6, 0.3), GIRDER).at(0, y - 0.6, z - depth / 2),
             box((span, 0.6, 0.3), GIRDER).at(0, y - 0.6, z + depth / 2)]
    for s in (-1, 1):
        edge = z + s * (depth / 2 - 0.1)
        # The rail towards the targets leaves a gap over the shooting line, where one may jump down.
        runs = ((LEFT, -GANTRY_GAP), (GANTRY_GAP, RIGHT)) if s > 0 else ((LEFT, RIGHT),)
        for start, end in runs:
            parts += [bar((start, y + 3.2, edge), (end, y + 3.2, edge), 0.14, GIRDER),
                      bar((start, y + 1.7, edge), (end, y + 1.7, edge), 0.1, GIRDER),
                      box((end - start, 0.4, 0.06), GIRDER).at((start + end) / 2, y + 0.2, edge)]
            for x in (*numpy.arange(start + 2, end - 1, 4.0), end if end < RIGHT else start):
                parts.append(bar((float(x), y, edge), (float(x), y + 3.2, edge), 0.12, GIRDER))
    for i in range(6):
        colour = GIRDER if i % 2 == 0 else HAZARD_DARK
        width = 2 * GANTRY_GAP / 6
        parts.append(box((width, 0.05, 0.5), colour).at(-GANTRY_GAP + (i + 0.5) * width, y + 0.03, z + depth / 2 - 0.3))
    for x in (-24.0, 0.0, 24.0):
        for s in (-1, 1):
            parts.append(box((0.6, y - 0.3, 0.6), STEEL).at(x, (y - 0.3) / 2, z + s * (depth / 2 - 0.3)))
        parts.append(bar((x, 0.4, z - depth / 2 + 0.3), (x, y - 0.9, z + depth / 2 - 0.3), 0.2, STEEL))
    # Grating: darker cross bars on the deck.
    for x in numpy.arange(LEFT + 0.5, RIGHT, 1.0):
        parts.append(box((0.08, 0.04, depth - 0.4), "#2f3337").at(float(x), y + 0.02, z))
    return join(parts)


def walkway():
    """The raised walkway along the right wall, on legs, with a handrail and a stair down towards the
    shooting line."""
    x0, x1, y = WALK_X0, WALK_X1, WALK_Y
    near, far = WALK_NEAR, WALK_FAR
    middle, length = (near + far) / 2, far - near
    parts = [box((x1 - x0, 0.35, length), DECK).at((x0 + x1) / 2, y - 0.175, middle),
             box((0.3, 0.7, length), GIRDER).at(x0 + 0.15, y - 0.7, middle),
             box((0.06, 0.4, length), GIRDER).at(x0 + 0.05, y + 0.2, middle)]
    # The handrail leaves a gap beside the stand below, where one may jump down.
    for start, end in ((near, WALK_GAP[0]), (WALK_GAP[1], far)):
        parts += [bar((x0 + 0.1, y + 3.2, start), (x0 + 0.1, y + 3.2, end), 0.14, GIRDER),
                  bar((x0 + 0.1, y + 1.7, start), (x0 + 0.1, y + 1.7, end), 0.1, GIRDER)]
        for z in (*numpy.arange(start + 1, end - 1, 4.0), end if end < far else start):
            parts.append(bar((x0 + 0.1, y, float(z)), (x0 + 0.1, y + 3.2, float(z)), 0.12, GIRDER))
    for i in range(6):
        colour = GIRDER if i % 2 == 0 else HAZARD_DARK
        step = (WALK_GAP[1] - WALK_GAP[0]) / 6
        parts.append(box((0.5, 0.05, step), colour).at(x0 + 0.3, y + 0.03, WALK_GAP[0] + (i + 0.5) * step))
    for z in numpy.arange(near + 4, far, 10.0):
        parts.append(box((0.5, y - 0.35, 0.5), STEEL).at(x0 + 0.6, (y - 0.35) / 2, float(z)))
        parts.append(box((0.5, y - 0.35, 0.5), STEEL).at(x1 - 0.4, (y - 0.35) / 2, float(z)))
    for z in numpy.arange(near + 0.5, far, 1.0):
        parts.append(box((x1 - x0 - 0.4, 0.04, 0.08), "#2f3337").at((x0 + x1) / 2, y + 0.02, float(z)))
    parts.append(stair(far))
    return join(parts)


def stair(top_z):
    """A straight stair from the walkway's far end down to the floor, with strings and a rail."""
    x0, x1 = WALK_X0 + 0.4, WALK_X0 + 4.0
    steps = 10
    run = 1.1
    parts = []
    for i in range(steps):
        y = WALK_Y - (i + 1) * WALK_Y / (steps + 1)
        z = top_z + 0.5 + i * run
        parts.append(box((x1 - x0, 0.14, run * 0.9), STEEL_DARK).at((x0 + x1) / 2, y, z))
    bottom = top_z + 0.5 + steps * run
    for x in (x0, x1):
        parts.append(bar((x, WALK_Y - 0.3, top_z), (x, 0.0, bottom), 0.25, GIRDER))
        parts.append(bar((x, WALK_Y + 3.0, top_z), (x, 3.2, bottom), 0.1, GIRDER))
        parts.append(bar((x, 0.0, bottom), (x, 3.2, bottom), 0.1, GIRDER))
    return join(parts)


def conveyor(x, near, far):
    """A belt conveyor on legs: steel side frames, rollers under a rubber belt, a motor at one end."""
    y = BELT_TOP - 0.16
    length, middle = far - near, (near + far) / 2
    parts = [box((3.0, 0.16, length), RUBBER).at(x, y + 0.08, middle)]
    for s in (-1, 1):
        parts.append(box((0.25, 0.7, length), MACHINE_GREEN, bevel=0.04).at(x + s * 1.65, y - 0.1, middle))
    for z in numpy.arange(near + 2, far - 1, 6.0):
        for s in (-1, 1):
            parts.append(box((0.3, y - 0.3, 0.3), STEEL).at(x + s * 1.4, (y - 0.3) / 2, float(z)))
        parts.append(bar((x - 1.4, 0.9, float(z)), (x + 1.4, 0.9, float(z)), 0.14, STEEL))
    for z in (near, far):
        parts.append(cylinder(0.45, 3.2, STEEL_DARK, sides=10).turned(z=90).at(x + 1.6, y - 0.35, z))
    parts.append(box((1.4, 1.2, 1.6), MACHINE_GREEN, bevel=0.1).at(x + 2.5, y - 0.9, near + 0.8))
    parts.append(cylinder(0.5, 1.3, STEEL, sides=10).turned(z=90).at(x + 3.9, y - 0.9, near + 0.8))
    return join(parts)


def carton(colour=None):
    colour = colour or shade(CARDBOARD, 1 + jitter(0.08))
    return (box((1.6, 1.1, 1.5), colour, bevel=0.04)
            + box((1.62, 0.05, 0.3), "#d9c9a6").at(0, 0.56, 0))


def machine(x, z, body=MACHINE_GREEN, seed=0):
    """A machine tool on a plinth: a rounded body, a cream head with a hood, a control cabinet with
    lamps, a hazard-striped foot and a pipe up to the roof."""
    rng = Random(seed)
    width, depth = rng.uniform(6.5, 8.0), rng.uniform(5.5, 7.0)
    parts = [box((width + 0.8, 0.5, depth + 0.8), PLINTH, bevel=0.06).at(x, 0.25, z),
             box((width, 4.2, depth), body, bevel=0.25).at(x, 2.6, z),
             box((width * 0.6, 2.6, depth * 0.7), MACHINE_CREAM, bevel=0.3).at(x - width * 0.12, 6.0, z),
             box((width * 0.64, 0.3, depth * 0.74), shade(MACHINE_CREAM, 0.8)).at(x - width * 0.12, 7.4, z),
             box((width + 0.84, 0.3, depth + 0.84), GIRDER).at(x, 0.6, z)]
    # The working window on the side that faces the lane, and the cabinet beside it.
    face = x - (width / 2 + 0.02) if x > 0 else x + width / 2 + 0.02
    facing = -1 if x > 0 else 1
    parts.append(box((0.06, 1.8, depth * 0.5), "#28343c").at(face, 3.0, z))
    parts.append(box((0.1, 0.3, depth * 0.5 + 0.3), shade(body, 0.7)).at(face + facing * 0.03, 4.05, z))
    cab = z - depth / 2 - 1.2
    parts.append(box((2.0, 4.6, 1.4), MACHINE_CREAM, bevel=0.1).at(x + facing * width * 0.25, 2.3, cab))
    for i, lamp in enumerate(("#3fbf5f", "#e8b936", "#d8463a")):
        parts.append(box((0.3, 0.3, 0.1), lamp).at(x + facing * width * 0.25 - 0.5 + i * 0.5, 3.9, cab - 0.72))
    parts.append(box((1.2, 0.8, 0.1), "#2c3a46").at(x + facing * width * 0.25, 2.9, cab - 0.72))
    parts.append(cylinder(0.35, EAVES_Y - 8.2, STEEL, sides=8).at(x + width * 0.3, 7.2, z + depth * 0.25))
    return join(parts), (width + 0.8, 7.6, depth + 0.8), cab


def pallet_of_crates(layers=2):
    """Slatted wooden crates on a pallet."""
    slats = join(box((3.6, 0.12, 0.5), shade(WOOD, 1 + jitter(0.08))).at(0, 0.5, -1.5 + 0.75 * i) for i in range(5))
    blocks = join(box((0.45, 0.38, 3.4), shade(WOOD, 0.8)).at(x, 0.2, 0) for x in (-1.5, 0, 1.5))
    crates = []
    for layer in range(layers):
        colour = shade(WOOD, 1.05 + jitter(0.08))
        y = 0.56 + 1.5 * layer + 0.75
        crates.append(box((3.4, 1.44, 3.2), colour, bevel=0.05).at(0, y, 0))
        for s in (-1, 1):
            crates.append(box((3.44, 0.2, 0.2), shade(colour, 0.78)).at(0, y + s * 0.5, -1.62))
            crates.append(box((0.2, 0.2, 3.24), shade(colour, 0.78)).at(s * 1.62, y + s * 0.5, 0))
        crates.append(box((0.2, 1.44, 0.2), shade(colour, 0.78)).turned(x=42).at(0, y, -1.62))
    return slats + blocks + join(crates)


def covered_machine():
    """A machine waiting under a tarpaulin, tied down at the foot."""
    outline = [(-3.6, 0.3), (3.6, 0.3), (3.8, 3.2), (2.2, 4.6), (-1.2, 4.8), (-3.4, 3.6)]
    body = extrude(outline, 5.2, TARP, bevel=0.5)

    def drape(p):
        return (p.x + 0.1 * sin(p.z * 2.1) * p.y / 4.8, p.y - 0.1 * abs(sin(p.x * 1.4)) * p.y / 4.8, p.z)
    ropes = join(box((7.9, 0.12, 0.12), "#d8c9a0").at(0, 0.8, s * 2.7) for s in (-1, 1))
    return body.warped(drape).graded(lambda p, c: shade(c, 0.85 + 0.15 * p.y / 4.8)) + ropes


def lamp_fitting(x, z):
    """A high-bay lamp: a shallow cone on a rod from the truss."""
    y = EAVES_Y - 3.6
    shell = cylinder(1.1, 0.7, "#d7d5cf", sides=10, top=0.4).at(x, y, z)
    rod = bar((x, y + 0.7, z), (x, EAVES_Y - 2.6, z), 0.08, STEEL_DARK)
    return shell + rod


def floor_paint():
    """Yellow walkway lines along the hall, the shooting line, and arrows down the lane."""
    marks = []
    for x in (-7.5, 7.5, -19.0, 19.0):
        marks.append(common.floor_strip(x, (NEAR + FAR) / 2 + 4, 0.4, FAR - NEAR - 12, WALKWAY))
    marks.append(common.floor_strip(0, SHOOTING_LINE_Z, 16.0, 0.5, PAINT_WHITE))
    for z in (70, 150):
        head = polygon([(-2, PAINT_Y, z + 2), (0, PAINT_Y, z + 4.5), (2, PAINT_Y, z + 2)], WALKWAY, facing=(0, 1, 0))
        marks += [common.floor_strip(0, z, 1.0, 4.0, WALKWAY), head]
    return join(marks)


def scenery(colliders):
    parts = [floor_paint(), wall_dressing(colliders), gantry(), walkway(), runway(COLUMN_XS[0]),
             runway(COLUMN_XS[1]), crane(CRANE_Z)]
    span = RIGHT - LEFT
    colliders += [
        collider("gantry_deck", "metal", (0, GANTRY_Y - 0.4, GANTRY_Z), (span, 0.8, GANTRY_DEPTH)),
        collider("walkway", "metal", ((WALK_X0 + WALK_X1) / 2, WALK_Y - 0.4, (WALK_NEAR + WALK_FAR) / 2),
                 (WALK_X1 - WALK_X0, 0.8, WALK_FAR - WALK_NEAR)),
        collider("crane", "metal", (0, RUNWAY_Y + 1.9, CRANE_Z), (COLUMN_XS[1] - COLUMN_XS[0], 2.2, 4.0)),
    ]
    for x in COLUMN_XS:
        colliders.append(collider(f"runway_{int(x)}", "metal", (x - 2.0 * (1 if x > 0 else -1), RUNWAY_Y, 90),
                                  (1.0, 1.4, FAR - NEAR - 4)))
        for z in COLUMN_ZS:
            parts.append(column(x, z))
            colliders.append(collider(f"column_{int(x)}_{int(z)}", "metal", (x, EAVES_Y / 2, z), (1.4, EAVES_Y, 1.4)))
    for x in (-14.0, 14.0):
        for z in range(0, 200, 28):
            parts.append(lamp_fitting(x, z))
    # Two belt conveyors down the left side, cartons riding on them.
    for x, near, far, name in ((-30.0, 14.0, 150.0, "conveyor1"), (-22.0, 24.0, 120.0, "conveyor2")):
        parts.append(conveyor(x, near, far))
        colliders.append(collider(f"{name}_belt", "cloth", (x, 3.25, (near + far) / 2), (3.0, 0.3, far - near)))
        colliders.append(collider(f"{name}_frame", "metal", (x, 1.5, (near + far) / 2), (3.6, 3.0, far - near)))
        for z in numpy.arange(near + 4 + random.uniform(0, 3), far - 3, random.uniform(7, 10)):
            parts.append(carton().turned(y=jitter(10)).at(x + jitter(0.5), BELT_TOP + 0.55, float(z)))
    # Machines along the right side beyond the walkway, one waiting under a tarp.
    for i, (z, body) in enumerate(((80, MACHINE_GREEN), (104, "#4f6f8e"), (128, MACHINE_GREEN), (176, "#8e4f3f"))):
        mesh, size, cab = machine(26.0, z, body, seed=i + 3)
        parts.append(mesh)
        colliders.append(collider(f"machine{i + 1}", "metal", (26.0, size[1] / 2, z), size))
        colliders.append(collider(f"cabinet{i + 1}", "metal", (26.0 - size[0] * 0.25 + 0.4, 2.3, cab), (2.0, 4.6, 1.4)))
    parts.append(covered_machine().turned(y=90).at(25.0, 0, 152))
    colliders.append(collider("covered_machine", "cloth", (25.0, 2.4, 152), (5.4, 4.8, 8.0)))
    # Crates and drums near the line, by the conveyors' ends and at the far doors. The crates on the right
    # stand beside the walkway's foot, a step behind its stand: ahead of it, they filled a corner of its view.
    for x, z, turn, layers, name in ((-16.0, 22.0, 6, 2, "crates1"), (9.0, 12.0, -12, 1, "crates2"),
                                     (-28.0, 172.0, 4, 2, "crates3"), (8.0, 190.0, -8, 1, "crates4")):
        parts.append(pallet_of_crates(layers).turned(y=turn).at(x, 0, z))
        height = 0.56 + 1.5 * layers
        colliders.append(collider(name, "wood", (x, height / 2, z), (3.6, height, 3.4), (0, turn, 0)))
    for x, z, colour, name in ((-19.2, 19.0, "#3f5f8a", "drum1"), (-19.3, 20.6, "#b8433a", "drum2"),
                               (14.8, 13.6, "#3f6f4a", "drum3"), (10.0, 186.0, "#3f5f8a", "drum4"),
                               (-24.0, 186.0, "#b8433a", "drum5")):
        parts.append(common.drum(colour, 1 + jitter(0.06)).turned(y=random.uniform(0, 360)).at(x, 0, z))
        colliders.append(collider(name, "metal", (x, 0.875, z), (1.1, 1.75, 1.1)))
    return join(parts).without(lambda face: face.normal.y < -0.7 and face.centre.y < 0.05)


# What glows: the windows in the far wall and the lamps' faces, drawn bright whatever the light.

def glowing_faces():
    faces = []
    for x in numpy.arange(LEFT + 3, RIGHT - 2, 6.0):
        x = float(x)
        faces.append(polygon([(x, 13.0, FAR - 0.05), (x + 4.4, 13.0, FAR - 0.05), (x + 4.4, 16.4, FAR - 0.05),
                              (x, 16.4, FAR - 0.05)], GLOW_WINDOW, facing=(0, 0, -1)))
    for x in (-14.0, 14.0):
        for z in range(0, 200, 28):
            faces.append(cylinder(0.85, 0.05, GLOW_LAMP, sides=10).at(x, EAVES_Y - 3.64, z))
    return join(faces)


def light_shafts():
    """A card for each run of glass that the sun shines through, leaning down along the sun to the floor.
    Their texture fades them out before they reach it."""
    cards = []
    along_x, along_z = SUN[0] / -SUN[1], SUN[2] / -SUN[1]
    rng = Random(8)
    for z0 in TEETH_ZS[1:-1]:
        z = z0 + TOOTH
        for x in numpy.arange(LEFT + 4, RIGHT - 6, 8.0):
            if rng.random() < 0.35:
                continue
            x0, x1 = float(x) + 0.4, float(x) + 7.6
            top = (RIDGE_Y + EAVES_Y) / 2
            dx, dz = along_x * top, along_z * top
            quad = polygon([(x0 + dx, 0.0, z + dz), (x1 + dx, 0.0, z + dz), (x1, top, z), (x0, top, z)],
                           "#ffffff", facing=(0, 0.6, -0.8))
            cards.append(quad.mapped(lambda p, x0=x0, top=top: ((p.x - x0 - along_x * (top - p.y)) / 7.2, p.y / top)))
    return join(cards)


# Materials, intros, sky and the field.

def write_materials():
    common.write_lightmapped("FactoryII/Floor", f"{FOLDER}/floor_light", texture=f"{FOLDER}/floor")
    common.write_lightmapped("FactoryII/Roof", f"{FOLDER}/roof_light")
    common.write_lightmapped("FactoryII/Walls", f"{FOLDER}/wall_light", texture=f"{FOLDER}/brick")
    common.write_lightmapped("FactoryII/Props", f"{FOLDER}/props_light")
    kit.write_json("Materials/FactoryII/Glow.mat.json", {"shader": "Unlit/Color"})
    kit.write_json("Materials/FactoryII/Shaft.mat.json",
                   {"shader": "Unlit/Additive", "textures": {"_MainTex": f"{FOLDER}/shaft"}})
    common.write_sky("FactoryII/Sky", {
        "_TopColor": "#4a86d0", "_HorizonColor": "#e9e2cf", "_GroundColor": "#9a968c", "_CloudColor": "#ffffff",
        "_CloudShade": "#c4c8d2", "_CloudCover": 0.45, "_CloudScale": 1.1, "_SunSize": 2.0, "_SunGlow": 0.45})


def _eye_at(stand):
    return numpy.array([stand[0], EYE, stand[2]], dtype=float)


def _world_key(eye, seen_from, pitch):
    """Where the field stands, and how it is turned, for a shooter whose eye is at `eye` to see it as from
    `seen_from`, looking `pitch` degrees down: the field turns the other way about the eye."""
    angle = radians(-pitch)
    turn = numpy.array([[1, 0, 0], [0, cos(angle), -sin(angle)], [0, sin(angle), cos(angle)]])
    offset = eye - turn @ numpy.asarray(seen_from, dtype=float)
    return [round(float(v), 3) for v in offset], [round(-pitch, 2), 0, 0]


def jump_clip(stand, path):
    """An intro that carries the shooter's view along `path` (time, eye offset from the stand's eye, pitch
    down) by moving the field, so that it ends exactly where the shooter stands."""
    eye = _eye_at(stand)
    positions, rotations = [], []
    for time, offset, pitch, *ease in path:
        position, rotation = _world_key(eye, eye + numpy.asarray(offset, dtype=float), pitch)
        extra = [ease[0]] if ease else []
        positions.append([time, position, *extra])
        rotations.append([time, rotation, *extra])
    return {"ease": "SineInOut", "tracks": {"": {"position": positions, "rotation": rotations}}}


def write_intros():
    """Two openings for any stand, which move the view and end on the shooter's own, and the two jumps:
    down from the gantry onto the line, and down from the walkway to the floor beside it."""
    kit.write_json(f"{INTROS}/factory2_crane.clip.json", {"ease": "QuadInOut", "tracks": {"": {
        "position": [[0, [0, -9, -18]], [3.4, [0, 0, 0]]], "rotation": [[0, [-14, 0, 0]], [3.4, [0, 0, 0]]]}}})
    kit.write_json(f"{INTROS}/factory2_aisle.clip.json", {"ease": "SineInOut", "tracks": {"": {
        "position": [[0, [6, -1, -14]], [3.6, [0, 0, 0]]], "rotation": [[0, [2, -48, 0]], [3.6, [0, 0, 0]]]}}})
    line, walk = STANDS["line"], STANDS["walkway_foot"]
    # From the gantry's deck behind the line: a step to its edge, the drop, the knees taking it.
    gantry_eye = (0, GANTRY_Y, GANTRY_Z - line[2])
    kit.write_json(f"{INTROS}/factory_jump_down.clip.json", jump_clip(line, [
        (0.0, gantry_eye, 6),
        (0.8, (0, GANTRY_Y, GANTRY_Z + 1.4), 14),
        (1.1, (0, GANTRY_Y + 0.6, GANTRY_Z + 3.0), 20, "QuadOut"),
        (1.75, (0, -1.2, -0.8), 16, "QuadIn"),
        (2.15, (0, -0.4, -0.2), 6, "QuadOut"),
        (2.7, (0, 0, 0), 0)]))
    # From the walkway, up on its edge beside the stand: a turn towards the lane, the drop, the landing.
    walk_eye = ((WALK_X0 + 1.6) - walk[0], WALK_Y, 12.0 - walk[2])
    kit.write_json(f"{INTROS}/factory_jump_ground.clip.json", jump_clip(walk, [
        (0.0, walk_eye, 10),
        (0.9, (walk_eye[0] - 1.2, WALK_Y, walk_eye[2] + 1.5), 16),
        (1.2, (walk_eye[0] - 2.4, WALK_Y + 0.5, walk_eye[2] + 2.6), 18, "QuadOut"),
        (1.75, (0, -1.0, -0.6), 14, "QuadIn"),
        (2.15, (0, -0.3, -0.1), 5, "QuadOut"),
        (2.7, (0, 0, 0), 0)]))


def cloud_cards():
    """Flat puffs high in a ring, facing the hall, seen through the roof lights."""
    return common.cloud_cards(f"{FOLDER}/cloud", "#ffffffd0", seed=17, count=16, spread=0.1, distance=(420, 560),
                              size=(110, 170), height=(260, 380), aspect=0.45, lean=0.8)


def write_field(colliders):
    """The field's template: the sun, the sky, the hall's scenery and colliders and the dust in a view that
    the intros move, the stands, and the floor that keeps the arrows."""
    sun = common.sun(common.sun_angles(SUN), "#ffe2bc", 0.9)
    environment = common.environment("FactoryII/Sky", ambientSky="#c3c9cf", ambientGround="#8f968e",
                                     fogColor="#c9cbc4", fogStart=50, fogEnd=700, fogLimit=0.4)
    # Dust in the sun's shafts under the roof lights, drifting with the wind.
    dust = common.wind_effect("dust", [
        {"name": "motes", "components": {"ParticleSystem": {
            "looping": True, "prewarm": True, "duration": 6, "rateOverTime": 18, "maxParticles": 160,
            "shape": "Box", "box": [50, 14, 180], "lifetime": [7, 10], "speed": [0.02, 0.08],
            "velocity": [0.2, -0.03, 0], "turbulence": 0.15, "size": [0.05, 0.1], "color": "#fff3dc",
            "alphaOverLife": [[0, 0], [0.3, 0.6], [0.7, 0.6], [1, 0]]}}}], position=(-4, 9, 90))
    view = common.view([
        common.scenery(MODEL, {"ground": {"tag": "concrete", "layer": "ground"}}),
        common.colliders_of(colliders),
        dust,
    ])
    common.write_field("FactoryII", ("FactoryIIPlugin", {}), sun, environment, [
        common.sky(f"{FOLDER}/sky", cloud_cards()), view, common.stands(STANDS),
        # The floor as one flat block on the ground layer, found by its name: arrows that land stay on it.
        common.block("ground", "concrete", (0, -2.5, (NEAR + FAR) / 2), (RIGHT - LEFT + 4, 5, FAR - NEAR + 4),
                     layer="ground")])

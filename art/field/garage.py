"""The Garage field: a long concrete hall on an upper deck of a car park, late in the afternoon.

Foreground: the shooting line between two pillars, a pallet of boxes and drums. Middle: a lane of bare
concrete with painted bays on either side, parked vans, a covered car, pillars every 24 units with
hazard bands, lamps in rows under the slab and pipes along it. The left side is open above a parapet:
the low sun comes in there in stripes between the pillars, and beyond it stands the city under the sky.
A brick wall with a roller shutter closes the far end behind the targets.

The floor, the ceiling, the hall and the props are lit by four baked lightmaps: sunlight through the
openings and a pool of lamplight under every lamp. The city, far away, is lit by the sun as it is drawn.
"""

from math import cos, sin
from random import Random

import numpy

import kit
from kit import bar, box, extrude, join, mix, polygon, shade, to_object, tube

from . import bake, common
from .common import collider

MODEL = "Models/Fields/Garage/garage"
FOLDER = "Fields/Garage"
INTROS = "Prefabs/Environment"

# Low sun from the open left side, shining across the hall and down.
SUN = (0.7, -0.5, 0.5)
SUN_COLOUR = (1.0, 0.82, 0.62)
LAMP_COLOUR = (1.0, 0.9, 0.74)  # Warm, as the light of the open fields is: the hall belongs with them.
SKY_LIGHT = (0.34, 0.42, 0.58)
FLOOR_GLOW = (0.3, 0.28, 0.26)
SUN_STRENGTH = 3.2
SUN_SOFTNESS = 1.5  # The sun's apparent width in degrees: sharper than the open fields' sun.
LAMP_POWER = 2600  # Watts of each lamp in the bake: a pool about as bright as the sun's stripes.
LAMP_SPREAD = 124  # Degrees of the cone that each lamp lights: pools that overlap, brightest under each lamp.
LAMP_BLEND = 1.0  # How softly a pool's rim fades, from 0 (a hard edge) to 1.

CONCRETE = "#b8b2a7"
CEILING = "#b2ada4"
PILLAR = "#c4bfb4"
BAND_BLUE = "#3a6f9e"
PAINT_WHITE = "#ecebe4"
PAINT_YELLOW = "#e8b936"
HAZARD_DARK = "#2f2d2a"
BRICK = "#9a5a44"
MORTAR = "#b59a86"
STEEL = "#7f8487"
SHUTTER = "#8d959a"
RUBBER = "#2b2b2d"
GLASS = "#2c3a46"
WOOD = "#b08656"
CARDBOARD = "#b98f5e"
TARP = "#4f6f8c"

# The hall: open on the left above the parapet, closed on the right and at both ends.
LEFT, RIGHT = -32.0, 32.0
NEAR, FAR = -24.0, 204.0
LAID = common.GroundMap.straight(LEFT, RIGHT, NEAR, FAR)  # How the floor's and the ceiling's lightmaps lie.
CEILING_Y, SLAB = 15.0, 1.6
PARAPET_Y, EDGE_BEAM_Y = 3.8, 11.5
PILLAR_XS = (-20.0, 20.0)
PILLAR_ZS = [12.0 + 24 * i for i in range(8)]
BEAM_ZS = [0.0] + PILLAR_ZS
BEAM_HEIGHT, BEAM_DEPTH = 1.6, 1.8
CEILING_MAP = (256, 1024)
# The floor's light: the sun and the lamps straight on it at four texels a unit, finer than any shadow edge
# in the hall; what bounces onto it at a texel every two units with many rays, blurred broadly, because at
# the direct light's size it comes out in blotches.
FLOOR_MAP, FLOOR_SAMPLES, FLOOR_BLUR = (256, 1024), 128, 2
BOUNCE_SCALE, BOUNCE_SAMPLES, BOUNCE_BLUR = 8, 1024, 3
PROPS_MAP, PROPS_SAMPLES, PROPS_BOUNCE_SAMPLES, PROPS_BOUNCE_BLUR = (1024, 1024), 96, 256, 4
BEAM_BOTTOM = CEILING_Y - BEAM_HEIGHT
# The service pipes under the beams: across the hall (x), radius and paint; and the gap above them. They
# run over the bays, well to the side of both stands: seen from under it, a pipe foreshortens into a column
# of clamps that hang in the air.
PIPES = ((-26.0, 0.35, "#b8433a"), (26.0, 0.6, "#8c9296"))
PIPE_CLEARANCE = 0.25
LAMP_XS = (-9.0, 9.0)
LAMP_ZS = [-8.0 + 16 * i for i in range(13)]
LAMP_Y = BEAM_BOTTOM - 0.5  # The lamps hang below the beams: any higher, the beams cut their light into bands.
PAINT_Y = 0.02
ARROW_X, ARROW_ZS = 7.0, (84, 132, 172)  # The way-out arrows painted on the floor.

# Two places a level may stand its shooter, and the field's rows say which.
STANDS = {"line": (0, 0, 0), "bay": (-12, 0, 22)}

random = Random(47)


def make():
    colliders = []
    ground = to_object("ground", floor(), material="Garage/Floor")
    top = to_object("ceiling", ceiling(), material="Garage/Ceiling")
    shell = to_object("shell", hall(colliders), material="Garage/Hall")
    props = to_object("props", scenery(colliders), material="Garage/Props")
    lamps = to_object("lamps", lamp_glow(), material="Garage/Lamp")
    city = to_object("city", skyline(), material="Garage/City")
    common.model_root("garage", (ground, top, shell, props, lamps, city))

    light_the_hall()
    bake.add_lightmap_uvs(ground, LAID.uv)
    bake.add_lightmap_uvs(top, LAID.uv)
    bake.add_lightmap_uvs(shell)
    bake.add_lightmap_uvs(props)
    floor_light = (bake.soften(bake.bake(ground, FLOOR_MAP, FLOOR_SAMPLES, light=("DIRECT",)), FLOOR_BLUR)
                   + bake.bounced_light(ground, FLOOR_MAP, BOUNCE_SAMPLES, BOUNCE_BLUR, BOUNCE_SCALE))
    # The ceiling is lit almost only by what the floor throws back, baked coarse like the floor's bounce: at
    # the ceiling's own size it came out in brown blotches over the whole top of the view.
    ceiling_light = (bake.soften(bake.bake(top, CEILING_MAP, FLOOR_SAMPLES, light=("DIRECT",)), FLOOR_BLUR)
                     + bake.bounced_light(top, CEILING_MAP, BOUNCE_SAMPLES, BOUNCE_BLUR, BOUNCE_SCALE))
    shell_light = bake.baked_light(shell, (1024, 1024), samples=128, passes=3)
    # The lamps reach the props' sides mostly by bounces, which a bake at the direct light's samples leaves in
    # blotches across the vans; the bounces get their own samples and a wider blur.
    props_light = (bake.soften(bake.bake(props, PROPS_MAP, PROPS_SAMPLES, light=("DIRECT",)), 1)
                   + bake.soften(bake.bake(props, PROPS_MAP, PROPS_BOUNCE_SAMPLES, light=("INDIRECT",)),
                                 PROPS_BOUNCE_BLUR))
    bake.write_lightmaps(FOLDER, {"floor_light": floor_light, "ceiling_light": ceiling_light,
                                  "hall_light": shell_light, "props_light": props_light}, _lamp_pool(floor_light))
    kit.write_png(f"{FOLDER}/concrete.png", concrete_grain())
    kit.write_png(f"{FOLDER}/cloud.png", cloud_puff())

    bake.remove_lights()
    common.export(MODEL, ground, top, shell, props, lamps, city)
    write_materials()
    write_intros()
    common.write_turning_sky(FOLDER)
    write_field(colliders)


def jitter(amount):
    return random.uniform(-amount, amount)


# Light.

def light_the_hall():
    """The low sun through the open side, a lamp over every fitting, and a dim sky all round."""
    bake.add_sun(SUN, SUN_COLOUR, SUN_STRENGTH, softness=SUN_SOFTNESS)
    bake.add_down_lamps([(x, LAMP_Y - 0.4, z) for x in LAMP_XS for z in LAMP_ZS], LAMP_POWER, LAMP_COLOUR,
                        spread=LAMP_SPREAD, blend=LAMP_BLEND, softness=1.2)
    bake.light_all_round("sky", SKY_LIGHT, 0.45)


def _lamp_pool(floor_light):
    """The light on the lane round the nearest lamps, pools and the floor between them: what the display
    calls full light, so that the hall is about as bright as the open fields and the pools stand above it."""
    return float(numpy.percentile(LAID.patch(floor_light, (20, 50), (4, 14)), 50))


# The floor: bare concrete, with its own lightmap laid straight over it.

def floor():
    ground = common.flat_grid(numpy.linspace(NEAR, FAR, 58), numpy.linspace(LEFT, RIGHT, 17), CONCRETE)

    def stain(point, colour):
        wear = 0.04 * sin(point.x * 0.21 + 1.2) * cos(point.z * 0.07) + 0.03 * sin(point.z * 0.31 - point.x * 0.12)
        tyres = 0.05 * max(0.0, 1 - abs(abs(point.x) - 5) / 2.5)  # Darker where the cars drive.
        return shade(colour, 1 + wear - tyres)
    return ground.graded(stain).mapped(lambda point: (point.x / 8, point.z / 8))


def concrete_grain(size=256):
    """A tile of fine grain, pores and faint trowel marks that the floor repeats every eight units. The
    marks are small and faint: broad ones read, down the hall, as dirty blotches on the floor."""
    field = common.noise(size, seed=9)
    value = 0.93 + 0.03 * field(24, 128, 0) + 0.01 * field(6, 24, 1.0)
    pores = numpy.clip(field(40, 128, 0) - 2.6, 0, 1) * 0.18
    value = numpy.clip(value - pores, 0, 1)
    return numpy.dstack([value, value * 0.99, value * 0.975])


def cloud_puff():
    """A soft white puff for the cloud cards."""
    return common.puff(((-0.35, 0.1, 0.3, 0.22), (0.1, -0.05, 0.38, 0.3), (0.45, 0.12, 0.28, 0.2)),
                       light=(0.86, 0.14), tint=(0.97, 0.95))


# The hall: slab, beams, pillars, walls, parapet.

def ceiling():
    """The slab's underside between the beams, and the beams, with a lightmap laid straight over them from
    below, so that it can be blurred as one piece: the ceiling is lit only by what the floor throws back."""
    parts = []
    # Each strip runs a little into the beams beside it, so that no crack shows where they meet.
    edges = [NEAR] + [edge for z in BEAM_ZS for edge in (z - BEAM_DEPTH / 2 + 0.1, z + BEAM_DEPTH / 2 - 0.1)] + [FAR]
    for near, far in zip(edges[::2], edges[1::2]):
        parts.append(polygon([(LEFT, CEILING_Y, near), (RIGHT, CEILING_Y, near), (RIGHT, CEILING_Y, far),
                              (LEFT, CEILING_Y, far)], CEILING, facing=(0, -1, 0)))
    for z in BEAM_ZS:
        parts.append(box((RIGHT - LEFT, BEAM_HEIGHT, BEAM_DEPTH), shade(CEILING, 0.97))
                     .at(0, CEILING_Y - BEAM_HEIGHT / 2, z))
    return join(parts).without(lambda face: face.normal.y > 0.7 or abs(face.normal.x) > 0.7)


def hall(colliders):
    parts = []
    width, length = RIGHT - LEFT, FAR - NEAR
    middle = (NEAR + FAR) / 2
    for x in PILLAR_XS + (LEFT + 0.9,):
        for z in PILLAR_ZS:
            parts.append(pillar(x, z))
    parts.append(right_wall())
    parts.append(brick_wall(FAR))
    parts.append(box((width, CEILING_Y, 1.0), CONCRETE).at(0, CEILING_Y / 2, NEAR - 0.5))
    # The open side: a parapet below, a deep edge beam above, the pillars between.
    parts.append(box((1.2, PARAPET_Y, length), PILLAR, bevel=0.1).at(LEFT + 0.6, PARAPET_Y / 2, middle))
    parts.append(box((1.4, 0.3, length), shade(PILLAR, 1.05), bevel=0.06).at(LEFT + 0.6, PARAPET_Y + 0.15, middle))
    parts.append(box((1.2, CEILING_Y - EDGE_BEAM_Y, length), CEILING).at(
        LEFT + 0.6, (CEILING_Y + EDGE_BEAM_Y) / 2, middle))
    colliders += [
        collider("ceiling", "concrete", (0, CEILING_Y + SLAB / 2 - 0.8, middle), (width + 4, SLAB + 1.6, length)),
        collider("wall_right", "concrete", (RIGHT + 0.5, CEILING_Y / 2, middle), (1.0, CEILING_Y, length)),
        collider("wall_far", "brick", (0, CEILING_Y / 2, FAR + 0.5), (width, CEILING_Y, 1.0)),
        collider("wall_near", "concrete", (0, CEILING_Y / 2, NEAR - 0.5), (width, CEILING_Y, 1.0)),
        collider("parapet", "concrete", (LEFT + 0.6, PARAPET_Y / 2 + 0.15, middle), (1.4, PARAPET_Y + 0.3, length)),
        collider("edge_beam", "concrete", (LEFT + 0.6, (CEILING_Y + EDGE_BEAM_Y) / 2, middle),
                 (1.2, CEILING_Y - EDGE_BEAM_Y, length)),
    ]
    for x in PILLAR_XS + (LEFT + 0.9,):
        for z in PILLAR_ZS:
            colliders.append(collider(f"pillar_{int(x)}_{int(z)}", "concrete", (x, CEILING_Y / 2, z),
                                      (2, CEILING_Y, 2)))
    # Nobody sees the slab's top, the walls' backs or what rests on the floor; they would take lightmap room.
    return join(parts).without(_unseen)


def _unseen(face):
    centre, normal = face.centre, face.normal
    return ((normal.y > 0.7 and centre.y > CEILING_Y + 0.5) or (normal.y < -0.7 and centre.y < 0.05)
            or (normal.x > 0.7 and centre.x > RIGHT - 0.01) or (normal.x < -0.7 and centre.x < LEFT + 0.01)
            or (normal.z > 0.7 and centre.z > FAR + 0.5) or (normal.z < -0.7 and centre.z < NEAR - 0.5))


def pillar(x, z):
    """A chamfered concrete pillar with a hazard band at its foot and a blue band at eye height."""
    column = box((2, CEILING_Y, 2), PILLAR, bevel=0.12).at(x, CEILING_Y / 2, z)
    bands = [box((2.04, 2.6, 2.04), PAINT_YELLOW, bevel=0.12).at(x, 1.3, z),
             box((2.04, 2.6, 2.04), BAND_BLUE, bevel=0.12).at(x, 6.5, z)]
    stripes = [box((2.08, 0.3, 2.08), HAZARD_DARK).at(x, 0.35 + i * 0.62, z) for i in range(4)]
    return column + join(bands + stripes)


def right_wall():
    """The closed side: bare concrete above, a blue band and a white line below, bay numbers painted on."""
    length = FAR - NEAR
    middle = (NEAR + FAR) / 2
    wall = box((1.0, CEILING_Y, length), CONCRETE).at(RIGHT + 0.5, CEILING_Y / 2, middle)
    band = box((0.06, 4.2, length), BAND_BLUE).at(RIGHT - 0.03, 2.1, middle)
    line = box((0.07, 0.35, length), PAINT_WHITE).at(RIGHT - 0.035, 4.45, middle)
    numbers = []
    for i, z in enumerate(PILLAR_ZS[:-1]):
        label = kit.text(f"B{i + 1:02d}", 1.6, PAINT_WHITE).turned(y=-90).at(RIGHT - 0.08, 6.2, z + 12)
        numbers.append(label)
    return wall + band + line + join(numbers)


def brick_wall(z):
    """The far wall: brick in courses, its mortar lines as bands of shade, and a roller shutter."""
    width = RIGHT - LEFT
    wall = box((width, CEILING_Y, 1.0), BRICK).at(0, CEILING_Y / 2, z + 0.5)
    courses = []
    for i in range(int(CEILING_Y / 0.9)):
        y = 0.45 + i * 0.9
        colour = shade(mix(BRICK, "#8a4e3b", random.random()), 1 + jitter(0.05))
        courses.append(box((width, 0.72, 0.08), colour).at(0, y, z - 0.04))
    mortar = box((width, CEILING_Y, 0.02), MORTAR).at(0, CEILING_Y / 2, z - 0.01)
    shutter = [box((16, 9.5, 0.3), SHUTTER).at(-4, 4.75, z - 0.2)]
    for i in range(19):
        shutter.append(box((16, 0.12, 0.42), shade(SHUTTER, 0.8)).at(-4, 0.4 + i * 0.5, z - 0.25))
    shutter.append(box((17, 1.2, 1.4), shade(STEEL, 0.9), bevel=0.1).at(-4, 10.1, z - 0.5))
    for side in (-1, 1):
        shutter.append(box((0.4, 10, 0.6), STEEL).at(-4 + side * 8.2, 5, z - 0.3))
    sign = (box((4.4, 1.3, 0.15), "#2f8f57", bevel=0.05).at(12, 10.5, z - 0.1)
            + kit.text("EXIT", 0.9, PAINT_WHITE).at(12, 10.5, z - 0.2))
    painted = kit.text("LEVEL 3", 1.8, PAINT_YELLOW).at(12, 6.5, z - 0.06)
    return wall + mortar + join(courses) + join(shutter) + sign + painted


# The props.

def van(length=14.0, width=5.8, body="#d8d6d0", stripe="#c4443a"):
    """A box van with a sloped nose, windows, wheels in arches, bumpers and lamps; its nose towards -x."""
    h = 6.6
    outline = [(-length / 2, 0.9), (length / 2, 0.9), (length / 2, h), (-length / 2 + 2.9, h),
               (-length / 2 + 0.7, 3.7), (-length / 2, 3.3)]
    shell = extrude(outline, width, body, bevel=0.22)
    screen = polygon([(-length / 2 + 0.78, 3.9, -width / 2 + 0.5), (-length / 2 + 0.78, 3.9, width / 2 - 0.5),
                      (-length / 2 + 2.72, 6.3, width / 2 - 0.5), (-length / 2 + 2.72, 6.3, -width / 2 + 0.5)],
                     GLASS, facing=(-1, 0.6, 0)).at(x=-0.06)
    def side_window(s):
        z = s * (width / 2 + 0.02)
        return polygon([(-length / 2 + 1.2, 3.9, z), (-length / 2 + 3.6, 3.9, z), (-length / 2 + 3.6, 6.0, z),
                        (-length / 2 + 2.7, 6.0, z)], GLASS, facing=(0, 0, s))
    windows = side_window(-1) + side_window(1)
    stripes = join(box((length - 3.4, 0.5, 0.04), stripe).at(1.7, 3.0, s * (width / 2 + 0.02)) for s in (-1, 1))
    wheels = []
    for wx in (-length / 2 + 2.4, length / 2 - 2.6):
        for s in (-1, 1):
            wheels.append(along_z(wx, 1.05, s * (width / 2 - 0.35), 1.05, 0.8, RUBBER, sides=12))
            wheels.append(along_z(wx, 1.05, s * (width / 2 - 0.35), 0.55, 0.84, STEEL, sides=8))
    bumpers = join(box((0.5, 0.7, width + 0.1), "#3a3a3c", bevel=0.1).at(sx * (length / 2 + 0.1), 1.3, 0)
                   for sx in (-1, 1))
    lamps = join(box((0.1, 0.5, 0.8), colour).at(sx * (length / 2 + 0.06), 2.6, s * (width / 2 - 0.7))
                 for sx, colour in ((-1, "#f6f0d8"), (1, "#c8322a")) for s in (-1, 1))
    underside = box((length - 0.6, 0.6, width - 0.6), "#252527").at(0, 0.9, 0)
    return shell + screen + windows + stripes + join(wheels) + bumpers + lamps + underside


def covered_car(length=13.0, width=5.6):
    """A car under a fitted tarp that sags between the wheels and gathers at the hem."""
    outline = [(-length / 2, 0.4), (length / 2, 0.4), (length / 2, 2.6), (length / 2 - 2.4, 3.1), (1.8, 4.6),
               (-2.4, 4.6), (-4.2, 3.3), (-length / 2, 2.9)]
    body = extrude(outline, width, TARP, bevel=0.5)

    def drape(p):
        sag = 0.12 * sin(p.x * 1.7) * (1 - p.y / 4.6)
        return (p.x, p.y - 0.08 * abs(sin(p.z * 1.3)) * p.y / 4.6, p.z * (1 + sag))
    hem = box((length + 0.2, 0.3, width + 0.2), shade(TARP, 0.8), bevel=0.1).at(0, 0.45, 0)
    return body.warped(drape).graded(lambda p, c: shade(c, 0.9 + 0.1 * p.y / 4.6)) + hem


def drum(colour):
    return common.drum(colour, 1 + jitter(0.06))


def pallet_of_boxes(layers=2):
    slats = join(box((3.6, 0.12, 0.5), shade(WOOD, 1 + jitter(0.08))).at(0, 0.5, -1.5 + 0.75 * i) for i in range(5))
    blocks = join(box((0.45, 0.38, 3.4), shade(WOOD, 0.8)).at(x, 0.2, 0) for x in (-1.5, 0, 1.5))
    boxes = []
    for layer in range(layers):
        for bx in (-0.9, 0.9):
            for bz in (-0.85, 0.85):
                colour = shade(CARDBOARD, 1 + jitter(0.08))
                carton = box((1.7, 1.2, 1.6), colour, bevel=0.04).turned(y=jitter(4))
                boxes.append(carton.at(bx, 1.16 + 1.2 * layer, bz))
                boxes.append(box((1.72, 0.12, 0.3), "#d9c9a6").at(bx, 1.72 + 1.2 * layer, bz))
    return slats + blocks + join(boxes)


def lamp_fitting(x, z):
    housing = box((0.9, 0.3, 5.4), "#d7d5cf", bevel=0.05).at(x, LAMP_Y, z)
    hangers = join(bar((x, LAMP_Y, z + s * 2.2), (x, CEILING_Y, z + s * 2.2), 0.05, STEEL) for s in (-1, 1))
    return housing + hangers


def lamp_glow():
    """The lit face of every lamp, drawn bright whatever the light."""
    faces = []
    for x in LAMP_XS:
        for z in LAMP_ZS:
            faces.append(polygon([(x - 0.35, LAMP_Y - 0.16, z - 2.6), (x + 0.35, LAMP_Y - 0.16, z - 2.6),
                                  (x + 0.35, LAMP_Y - 0.16, z + 2.6), (x - 0.35, LAMP_Y - 0.16, z + 2.6)],
                                 "#fff6e2", facing=(0, -1, 0)))
    return join(faces)


def along_z(x, y, z, radius, length, colour, sides):
    """A round bar that lies along z, centred on (x, y, z): a pipe, a clamp, a wheel on its axle."""
    return tube([(x, y, z - length / 2), (x, y, z + length / 2)], radius, colour, sides, caps=True, smooth=False)


def pipes():
    """Two service pipes that run the hall's length below the beams, each hung from every beam by a rod and
    a clamp: hung any higher, the beams would cut them into stubs that hang in the air."""
    parts = []
    for x, radius, colour in PIPES:
        y = BEAM_BOTTOM - PIPE_CLEARANCE - radius
        parts.append(along_z(x, y, (NEAR + FAR) / 2, radius, FAR - NEAR, colour, sides=10))
        for z in BEAM_ZS:
            parts.append(along_z(x, y, z, radius + 0.07, 0.35, STEEL, sides=10))
            parts.append(bar((x, y + radius, z), (x, BEAM_BOTTOM + 0.1, z), 0.07, STEEL))
    return join(parts)


def floor_paint():
    """Bay lines by the walls, the lane's centre dashes, and arrows showing the way out."""
    marks = []
    for z in numpy.arange(NEAR + 6, FAR - 4, 9.0):
        marks.append(common.floor_strip(RIGHT - 6.5, z, 10.5, 0.3, PAINT_WHITE))
        marks.append(common.floor_strip(LEFT + 7.2, z, 9.5, 0.3, PAINT_WHITE))
    for x in (21.3, -21.3):
        marks.append(common.floor_strip(x, (NEAR + FAR) / 2, 0.3, FAR - NEAR - 6, PAINT_WHITE))
    for z in numpy.arange(6, FAR - 10, 10.0):
        marks.append(common.floor_strip(0, z, 0.3, 4.0, PAINT_YELLOW))
    # The arrows lie in the far half of the right-hand aisle, where from either stand they are seen whole:
    # nearer, the edge of the view cuts off their shafts and leaves their heads as stray triangles.
    x = ARROW_X
    for z in ARROW_ZS:
        head = polygon([(x - 1.3, PAINT_Y, z + 2.2), (x, PAINT_Y, z + 4.6), (x + 1.3, PAINT_Y, z + 2.2)], PAINT_WHITE,
                       facing=(0, 1, 0))
        marks += [common.floor_strip(x, z, 0.9, 4.4, PAINT_WHITE), head]
    return join(marks)


def scenery(colliders):
    parts = [floor_paint(), pipes()]
    for x, radius, _ in PIPES:
        colliders.append(collider(f"pipe_{int(x)}", "metal", (x, BEAM_BOTTOM - PIPE_CLEARANCE - radius, (NEAR + FAR) / 2),
                                  (2 * radius, 2 * radius, FAR - NEAR)))
    for x in LAMP_XS:
        for z in LAMP_ZS:
            parts.append(lamp_fitting(x, z))
    # Vans in the right-hand bays, nose out; one in the left bays; a covered car by the parapet.
    for z, body, stripe, name in ((31, "#dcdad3", "#c4443a", "van1"), (58, "#e6c34a", "#2f4f7a", "van2"),
                                  (112, "#f1f0ea", "#2f8f57", "van3"), (148, "#6f8fa8", "#ecebe4", "van4")):
        parts.append(van(body=body, stripe=stripe).turned(y=90).at(RIGHT - 6.8, 0, z))
        colliders.append(collider(name, "metal", (RIGHT - 6.8, 3.5, z), (5.9, 6.2, 14.2)))
    parts.append(van(body="#b84a3c", stripe="#ecebe4").turned(y=-90).at(LEFT + 7.0, 0, 76))
    colliders.append(collider("van5", "metal", (LEFT + 7.0, 3.5, 76), (5.9, 6.2, 14.2)))
    parts.append(covered_car().turned(y=90).at(LEFT + 7.2, 0, 130))
    colliders.append(collider("covered_car", "cloth", (LEFT + 7.2, 2.4, 130), (5.8, 4.6, 13.2)))
    # Near the shooting line: pallets and drums to either side.
    for x, z, turn, layers, name in ((-12.5, 9, 8, 2, "pallet1"), (13.5, 14, -14, 1, "pallet2"),
                                     (LEFT + 6, 186, 3, 2, "pallet3")):
        parts.append(pallet_of_boxes(layers).turned(y=turn).at(x, 0, z))
        height = 0.56 + 1.2 * layers
        colliders.append(collider(name, "wood", (x, height / 2, z), (3.7, height, 3.5), (0, turn, 0)))
    for x, z, colour, name in ((11, 20.5, "#3f6f4a", "drum1"), (12.3, 21.6, "#b8433a", "drum2"),
                               (-15.8, 12, "#3f5f8a", "drum3"), (24, 188, "#3f6f4a", "drum4"),
                               (25.3, 189.4, "#3f6f4a", "drum5")):
        parts.append(drum(colour).turned(y=random.uniform(0, 360)).at(x, 0, z))
        colliders.append(collider(name, "metal", (x, 0.875, z), (1.1, 1.75, 1.1)))
    return join(parts).without(lambda face: face.normal.y < -0.7 and face.centre.y < 0.05)


# The city beyond the open side, and clouds over it.

def tower(x, z, width, depth, height, colour, seed):
    rng = Random(seed)
    body = box((width, height + 60, depth), colour).at(x, (height - 60) / 2, z)
    windows = []
    storey = 4.5
    for i in range(int((height + 40) / storey)):
        y = -38 + i * storey
        if rng.random() < 0.85:
            lit = "#ffd99a" if rng.random() < 0.12 else shade(colour, 0.62)
            windows.append(box((0.3, 1.8, depth * 0.86), lit).at(x + width / 2 + 0.1, y, z))
    top = box((width * 0.4, 3, depth * 0.4), shade(colour, 0.85)).at(x + rng.uniform(-2, 2), height + 1.5, z)
    return body + join(windows) + top


def skyline():
    rng = Random(13)
    parts = []
    palette = ("#9aa3ad", "#b7aea2", "#8a97a8", "#c2b6a6", "#a39a92")
    z = -60.0
    while z < 520:
        width = rng.uniform(24, 50)
        x = -rng.uniform(120, 190) - width / 2
        height = rng.uniform(10, 70)
        parts.append(tower(x, z, width, rng.uniform(26, 44), height, rng.choice(palette), rng.randint(0, 999)))
        z += rng.uniform(30, 48)
    z = -40.0
    while z < 700:
        width = rng.uniform(40, 80)
        parts.append(box((width, 180, rng.uniform(40, 70)), mix(rng.choice(palette), "#b9c4d2", 0.45))
                     .at(-rng.uniform(300, 380), rng.uniform(-40, 25), z))
        z += rng.uniform(45, 70)
    return join(parts)


def cloud_cards():
    """Flat puffs in a ring far out, facing the hall."""
    return common.cloud_cards(f"{FOLDER}/cloud", "#ffffffd8", seed=3, count=14, spread=0.1, distance=(620, 760),
                              size=(90, 160), height=(60, 150), aspect=0.42)


# Materials, intros and the field.

def write_materials():
    common.write_lightmapped("Garage/Floor", f"{FOLDER}/floor_light", texture=f"{FOLDER}/concrete")
    common.write_lightmapped("Garage/Ceiling", f"{FOLDER}/ceiling_light")
    common.write_lightmapped("Garage/Hall", f"{FOLDER}/hall_light")
    common.write_lightmapped("Garage/Props", f"{FOLDER}/props_light")
    kit.write_json("Materials/Garage/Lamp.mat.json", {"shader": "Unlit/Color"})
    kit.write_json("Materials/Garage/City.mat.json", {"shader": "Scenery/Lit"})
    common.write_sky("Garage/Sky", {
        "_TopColor": "#3d74c4", "_HorizonColor": "#f2d7b0", "_GroundColor": "#9c948a", "_CloudColor": "#fff6ea",
        "_CloudShade": "#c7b9b4", "_CloudCover": 0.4, "_CloudScale": 0.9, "_SunSize": 2.2, "_SunGlow": 0.5})


def write_intros():
    """Two openings that end where the shooter stands: the hall slides in from above and behind, or turns
    in from the city side. They move the field, so that the view ends exactly on the shooter's own."""
    kit.write_json(f"{INTROS}/garage_glide.clip.json", {"ease": "QuadInOut", "tracks": {"": {
        "position": [[0, [0, -6, 16]], [3.2, [0, 0, 0]]], "rotation": [[0, [-8, 0, 0]], [3.2, [0, 0, 0]]]}}})
    kit.write_json(f"{INTROS}/garage_turn.clip.json", {"ease": "SineInOut", "tracks": {"": {
        "position": [[0, [0, -2, -10]], [3.6, [0, 0, 0]]], "rotation": [[0, [4, 64, 0]], [3.6, [0, 0, 0]]]}}})


def write_field(colliders):
    """The field's template: the sun, the sky, the hall's scenery and colliders and the dust in a view that
    the intros move, the stands, and the floor that keeps the arrows."""
    sun = common.sun(common.sun_angles(SUN), "#ffdcb0", 0.95)
    environment = common.environment("Garage/Sky", ambientSky="#c6c9d2", ambientGround="#9f978b",
                                     fogColor="#d9cbb8", fogStart=40, fogEnd=900, fogLimit=0.55)
    # The device's tier thins the motes, from the first frame.
    dust = common.wind_effect("dust", [
        {"name": "motes", "components": {"ParticleSystem": {
            "looping": True, "prewarm": True, "duration": 6, "rateOverTime": 14, "maxParticles": 120,
            "shape": "Box", "box": [22, 9, 170], "lifetime": [7, 10], "speed": [0.02, 0.1],
            "velocity": [0.25, 0.04, 0], "turbulence": 0.15, "size": [0.05, 0.11], "color": "#fff1d6",
            "alphaOverLife": [[0, 0], [0.3, 0.55], [0.7, 0.55], [1, 0]]}}}], position=(-18, 7, 90))
    overrides = {"ground": {"tag": "concrete", "layer": "ground"}, "city": {"tag": "concrete"}}
    view = common.view([
        common.scenery(MODEL, overrides),
        common.colliders_of(colliders),
        dust,
        # The city and the street below it, for what leaves by the open side.
        common.block("city_catch", "concrete", (-150, -20, 300), (40, 200, 1400)),
        common.block("street", "concrete", (-100, -42, 300), (300, 4, 1400)),
        # Whatever flies over the city ends here, so that every shot meets something.
        common.block("sky_catch", "miss", (-900, 0, 300), (10, 8000, 8000)),
    ])
    common.write_field("Garage", ("GaragePlugin", {}), sun, environment, [
        common.sky(f"{FOLDER}/sky", cloud_cards()), view, common.stands(STANDS),
        # The floor as one flat block on the ground layer, found by its name: arrows that land stay on it.
        common.block("ground", "concrete", (0, -2.5, (NEAR + FAR) / 2), (RIGHT - LEFT + 4, 5, FAR - NEAR + 4),
                     layer="ground")])

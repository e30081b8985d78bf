"""The OutFactory yard: the brick yard of an old works, made once and lit twice, by day and by night.

Foreground: the shooting line, and a second one a step back beside the pallets, on a concrete yard cracked
into slabs with grass in the joints; a lawn to the left, pallets, drums and a sand heap. Middle: a grass
verge down each side behind a kerb, lamp posts along the verges, two storage tanks and a pipe rack on the
left, a brick warehouse with tall windows on the right, and a pipe bridge across the yard high over the
lane. The end: the brick works hall behind the targets with its two chimneys, and the roofs and chimneys of
other works in the haze.

By day a high sun from behind the shooter lights it; by night a low moon ahead throws the yard into
blue shade, and the lamps and lit windows are warm. The geometry is one model; each light has its own
lightmaps for the ground, the buildings and the props, its own sky, fog and clouds, and its own wind
particles: leaves and dust by day, moths round the lamps by night.
"""

from math import cos, hypot, sin, tau
from random import Random

import numpy

import kit
from kit import bar, box, cylinder, join, mix, polygon, shade, to_object

from . import bake, common
from .common import collider

MODEL = "Models/Fields/OutFactory/outfactory"
FOLDER = "Fields/OutFactory"
INTROS = "Prefabs/Environment"
SKY_CONTROLLER = f"{FOLDER}/sky"

# The yard: the lane between the verges, the verges, and the works round it.
LEFT, RIGHT = -64.0, 64.0
NEAR, FAR = -44.0, 252.0
LANE = 24.0  # Half the lane's width; the verges lie beyond it.
VERGE = 10.0  # Width of each verge.
HALL_Z, HALL_DEPTH, HALL_HEIGHT = 204.0, 40.0, 30.0
DOOR_X = -44.0  # The hall's roller door, off the lane so that level shots end in brick.
WAREHOUSE_X, WAREHOUSE_NEAR, WAREHOUSE_FAR, WAREHOUSE_HEIGHT = 38.0, 16.0, 196.0, 22.0
TANKS = ((-48.0, 62.0), (-47.0, 112.0))  # Where the storage tanks stand.
TANK_RADIUS, TANK_HEIGHT = 10.0, 24.0
RACK_X, RACK_Y = -29.0, 14.0  # The pipe rack along the left verge, and the height of its pipes.
BRIDGE_Z, BRIDGE_Y = 150.0, 19.0  # The pipe bridge across the yard.
CHIMNEYS = ((-22.0, 236.0, 78.0), (26.0, 240.0, 66.0))  # x, z and height of each.
LAMP_XS = (-LANE - 2.5, LANE + 2.5)
LAMP_ZS = (12.0, 64.0, 116.0, 168.0)
LAMP_HEIGHT = 15.0
SLAB = 12.0  # The yard's slabs are this many units square.
JOINT_Y = 0.015  # Joints and cracks lie just above the yard so that they never flicker.
# Grass: the two verges and a lawn left of the shooting line, as (left, right, near, far).
VERGES = ((-LANE - VERGE, -LANE, NEAR, HALL_Z - 2), (LANE, LANE + VERGE, NEAR, WAREHOUSE_FAR))
LAWN = (-LANE, -9.0, -26.0, 6.0)
GRASS = VERGES + (LAWN,)

# Two places a level may stand its shooter, and the field's rows say which.
STANDS = {"line": (0, 0, 0), "pallets": (8, 0, -8)}

# The day: a high sun behind the shooter, a little from the right, as the field's plugin has it.
SUN = (0.4, -0.7, 0.4)
SUN_COLOUR = (1.0, 0.9, 0.76)
SKY_LIGHT = (0.52, 0.62, 0.85)
YARD_GLOW = (0.5, 0.46, 0.4)
# The night: a low moon ahead, a dim blue sky and a warm lamp on every post.
MOON = (-0.1, -0.27, -0.96)  # Low ahead, so that its disc hangs between the hall and the chimneys.
MOON_COLOUR = (0.5, 0.64, 1.0)
MOON_STRENGTH = 0.55  # Enough that the open yard between the lamps reads blue, not brown.
NIGHT_SKY = (0.06, 0.09, 0.2)
NIGHT_SKY_STRENGTH = 0.8  # The blue that the night sky lays on every face the lamps miss.
LAMP_COLOUR = (1.0, 0.72, 0.42)
LAMP_POWER = 4500  # Watts of each lamp in the bake: warm pools that leave the moon the yard between them.
NIGHT_SHADE = 0.1  # The darkest the night shows: the far corners are almost black.
NIGHT_CONTRAST = 0.85  # Nearer the light's own falloff than the day's, so that the lamps' pools stand apart.

CONCRETE = "#b9b2a6"
KERB = "#cfc8ba"
JOINT = "#77716a"
GRASS_GREEN = "#6f8f3e"
BRICK = "#9c4f38"
DARK_BRICK = "#7a3b2b"
MORTAR = "#c7a88f"
ROOF = "#4a4e55"
STEEL = "#858b8f"
DARK_STEEL = "#44494e"
TANK = "#d8d3c6"
RUST = "#a45a34"
PIPE_GREEN = "#4f7a5a"
PIPE_RED = "#ad4234"
WOOD = "#a9804f"
DARK_WOOD = "#6b5034"
TARP = "#3f6a7c"
SAND = "#d2b47e"
GLASS = "#3a4856"
WINDOW_LIT = "#ffb45a"
LAMP_DAY = "#e9e4d6"
LAMP_LIT = "#fff0c8"
HAZE = "#9aa3ad"

random = Random(61)


def make():
    colliders = []
    ground = to_object("ground", yard(), material="OutFactory/Ground")
    works = to_object("buildings", buildings(colliders), material="OutFactory/Buildings")
    things = to_object("props", props(colliders), material="OutFactory/Props")
    glass = to_object("glass", windows(lit=False) + lamp_lenses(LAMP_DAY), material="OutFactory/Glass")
    glow = to_object("glow", windows(lit=True) + lamp_lenses(LAMP_LIT) + far_lights(), material="OutFactory/Glow")
    far = to_object("far", skyline(), material="OutFactory/Far")
    common.model_root("outfactory", (ground, works, things, glass, glow, far))

    laid = common.GroundMap.grid(*_grid())
    bake.add_lightmap_uvs(ground, laid.uv)
    bake.add_lightmap_uvs(works)
    bake.add_lightmap_uvs(things)
    baked = (ground, works, things)
    day = _bake_all(baked, light_the_day, samples=(40, 64, 64))
    full_sun = laid.level_sun(day["ground"], (-30, -6), (-6, 6))
    bake.write_lightmaps(FOLDER, {f"day_{name}": light for name, light in day.items()}, full_sun)
    night = _bake_all(baked, light_the_night, samples=(96, 96, 96))
    bake.write_lightmaps(FOLDER, {f"night_{name}": light for name, light in night.items()},
                         _lamp_pool(laid, night["ground"]), deepest=NIGHT_SHADE, contrast=NIGHT_CONTRAST)
    kit.write_png(f"{FOLDER}/grain.png", grain())
    kit.write_png(f"{FOLDER}/brick.png", brick_texture())
    kit.write_png(f"{FOLDER}/cloud.png", cloud_wisp())

    common.export(MODEL, ground, works, things, glass, glow, far)
    write_materials()
    write_motion()
    write_field("Daylight", colliders)
    write_field("night", colliders)


def jitter(amount):
    return random.uniform(-amount, amount)


def in_grass(x, z, margin=0.0):
    return any(x0 - margin <= x <= x1 + margin and z0 - margin <= z <= z1 + margin for x0, x1, z0, z1 in GRASS)


# Light.

def _bake_all(nodes, light, samples):
    """Lights the scene by `light`, bakes each node, and takes the lights out again."""
    light()
    maps = {node.name: bake.baked_light(node, size, samples=count, passes=2)
            for node, size, count in zip(nodes, ((512, 1024), (1024, 1024), (1024, 1024)), samples)}
    bake.remove_lights()
    return maps


def light_the_day():
    bake.light_the_scene(SUN, SUN_COLOUR, SKY_LIGHT, YARD_GLOW)


def light_the_night():
    """The moon, the night sky all round, and a lamp under every lamp head."""
    import bpy
    from kit import to_blender
    bake.add_sun(MOON, MOON_COLOUR, MOON_STRENGTH, softness=1.0)
    for x, z in _lamp_heads():
        lamp = bpy.data.objects.new("lamp", bpy.data.lights.new("lamp", "POINT"))
        lamp.data.energy, lamp.data.color, lamp.data.shadow_soft_size = LAMP_POWER, LAMP_COLOUR, 0.6
        lamp.location = to_blender((x, LAMP_HEIGHT - 0.9, z))
        bpy.context.scene.collection.objects.link(lamp)
    bake.light_all_round("night", NIGHT_SKY, NIGHT_SKY_STRENGTH)


def _lamp_heads():
    """Where each lamp hangs: at the end of its arm, out over the lane."""
    return [(x - 3.2 * (1 if x > 0 else -1), z) for x in LAMP_XS for z in LAMP_ZS]


def _lamp_pool(laid, ground_light):
    """The brightest light on the lane under a lamp: what the night's display calls full light."""
    under = laid.patch(ground_light, (LAMP_ZS[1] - 8, LAMP_ZS[1] + 8), (LAMP_XS[1] - 12, LAMP_XS[1] - 2))
    return float(numpy.percentile(under, 99))


# The yard: level ground on a grid that follows the verges' edges, with its joints, cracks and grass.

def _grid():
    edges = {LEFT, RIGHT, -LANE - VERGE, -LANE, LANE, LANE + VERGE, LAWN[1]}
    columns = sorted(edges | {float(x) for x in numpy.arange(-LANE, LANE + 0.1, 6.0)}
                     | {float(x) for x in numpy.linspace(LEFT, -LANE - VERGE, 4)}
                     | {float(x) for x in numpy.linspace(LANE + VERGE, RIGHT, 4)})
    rows = sorted({NEAR, FAR, LAWN[2], LAWN[3], HALL_Z - 2, WAREHOUSE_FAR}
                  | {float(z) for z in numpy.arange(-36.0, FAR, 8.0)})
    return [float(z) for z in rows], [float(x) for x in columns]


def _ground_colour(point, colour):
    x, z = point.x, point.z
    if in_grass(x, z, margin=0.01):
        # Greener in the middle of a verge, drier and browner by its edges.
        lush = 0.5 + 0.5 * sin(x * 0.31 + z * 0.07) * cos(z * 0.13)
        return shade(mix("#8a8a4c", GRASS_GREEN, lush), 1 + 0.06 * sin(z * 0.5 + x))
    wear = 0.04 * sin(x * 0.17 + 0.4) * cos(z * 0.06) + 0.03 * sin(z * 0.23 - x * 0.11)
    oil = 0.06 * max(0.0, 1 - hypot(x - 14, z - 90) / 10)
    return shade(colour, 1 + wear - oil)


def yard():
    rows, columns = _grid()
    ground = common.flat_grid(rows, columns, CONCRETE).graded(_ground_colour)
    marks = joints() + tufts()
    # The yard's texture repeats every slab; the marks and the grass take its plain middle.
    return ground.mapped(lambda point: (point.x / SLAB, point.z / SLAB)) + marks.mapped(lambda point: (0.5, 0.5))


def _flat_strip(start, end, width, colour):
    (x0, z0), (x1, z1) = start, end
    length = hypot(x1 - x0, z1 - z0)
    across = ((z1 - z0) / length * width / 2, -(x1 - x0) / length * width / 2)
    return polygon([(x0 - across[0], JOINT_Y, z0 - across[1]), (x1 - across[0], JOINT_Y, z1 - across[1]),
                    (x1 + across[0], JOINT_Y, z1 + across[1]), (x0 + across[0], JOINT_Y, z0 + across[1])],
                   colour, facing=(0, 1, 0))


def joints():
    """The slabs' joints across the lane, and cracks that wander over a few slabs."""
    marks = []
    for x in numpy.arange(-LANE + SLAB, LANE, SLAB):
        marks.append(_flat_strip((x, NEAR), (x, HALL_Z - 2), 0.22, JOINT))
    for z in numpy.arange(-36.0, HALL_Z - 2, SLAB):
        left = LAWN[1] if LAWN[2] <= z <= LAWN[3] else -LANE
        marks.append(_flat_strip((left, z), (LANE, z), 0.22, JOINT))
    rng = Random(7)
    for _ in range(26):
        x, z = rng.uniform(-LANE + 2, LANE - 2), rng.uniform(-20, HALL_Z - 20)
        if in_grass(x, z, margin=1):
            continue
        heading = rng.uniform(0, tau)
        for _ in range(rng.randint(3, 6)):
            heading += rng.uniform(-0.6, 0.6)
            step = rng.uniform(1.5, 3.5)
            nx, nz = x + cos(heading) * step, z + sin(heading) * step
            marks.append(_flat_strip((x, z), (nx, nz), rng.uniform(0.08, 0.16), shade(JOINT, 0.85)))
            x, z = nx, nz
    return join(marks)


def tuft(x, z, size, rng):
    """A clump of blades: crossed, two-sided fans of thin triangles."""
    blades = []
    for i in range(5):
        angle = tau * i / 5 + rng.uniform(-0.3, 0.3)
        lean = rng.uniform(0.1, 0.35) * size
        height = size * rng.uniform(0.7, 1.2)
        dx, dz = cos(angle) * size * 0.12, sin(angle) * size * 0.12
        tip = (x + cos(angle) * lean, height, z + sin(angle) * lean)
        colour = mix(GRASS_GREEN, "#a5ad5a", rng.random() * 0.6)
        blade = polygon([(x - dz, 0, z + dx), (x + dz, 0, z - dx), tip], colour)
        blades.append(blade.graded(lambda p, c, h=height: shade(c, 0.75 + 0.35 * p.y / h)).two_sided())
    return join(blades)


def tufts():
    """Grass along the joints and cracks of the lane, thick in the verges and on the lawn."""
    rng = Random(11)
    clumps = []
    for x in numpy.arange(-LANE + SLAB, LANE, SLAB):
        for z in numpy.arange(-30.0, HALL_Z - 10, 4.0):
            if rng.random() < 0.35:
                clumps.append(tuft(x + rng.uniform(-0.2, 0.2), z + rng.uniform(-2, 2), rng.uniform(0.6, 1.2), rng))
    for x0, x1, z0, z1 in GRASS:
        for _ in range(int((x1 - x0) * (z1 - z0) / 14)):
            clumps.append(tuft(rng.uniform(x0 + 0.5, x1 - 0.5), rng.uniform(z0 + 0.5, z1 - 0.5),
                               rng.uniform(0.9, 1.8), rng))
    return join(clumps)


def grain(size=256):
    """A tile of fine grain and pores that the yard repeats on every slab."""
    field = common.noise(size, seed=23)
    value = 0.92 + 0.035 * field(24, 128, 0) + 0.03 * field(2, 16, 1.1)
    value = numpy.clip(value - numpy.clip(field(40, 128, 0) - 2.5, 0, 1) * 0.2, 0, 1)
    return numpy.dstack([value, value * 0.99, value * 0.97])


# The buildings: brick, with their mortar in the texture and their roofs and trim in plain colour.

def brick_texture(size=256):
    """Eight courses of brick, four bricks to a course, each brick a little apart in tone."""
    rng = numpy.random.default_rng(5)
    v, u = numpy.mgrid[0:size, 0:size] / size
    course = numpy.floor(v * 8)
    offset = (course % 2) * 0.125
    brick = numpy.floor((u + offset) * 4) + course * 4
    tone = 0.88 + 0.14 * rng.random(int(brick.max()) + 1)[brick.astype(int)]
    field = common.noise(size, seed=31)
    tone = tone + 0.03 * field(16, 128, 0)
    mortar = ((v * 8) % 1 < 0.12) | (((u + offset) * 4) % 1 < 0.06)
    value = numpy.where(mortar, 1.25, tone)
    pixels = numpy.dstack([value, value, value]) * numpy.where(mortar[..., None], [1.0, 0.92, 0.84], [1, 1, 1])
    return numpy.clip(pixels / 1.3, 0, 1)


BRICK_UNITS = 6.0  # A picture of brick covers this many units each way.
PLAIN = (0.5, 0.06 / 2 + 0.5)  # A point in the middle of a brick: plain colour.


def _brick_uvs(mesh):
    """Brick faces take the brick picture by their side; everything else a plain point of it."""
    from kit.mesh import Mesh

    def uv(face):
        n = face.normal
        if abs(n.y) > 0.7:
            return tuple((0.3, 0.3) for _ in face.points)
        along = (lambda p: p.z) if abs(n.x) > abs(n.z) else (lambda p: p.x)
        return tuple((along(p) / BRICK_UNITS, p.y / BRICK_UNITS) for p in face.points)
    return Mesh(face._replace(uvs=uv(face)) for face in mesh.faces)


def _plain(mesh):
    return mesh.mapped(lambda point: (0.3, 0.3))


def hall(colliders):
    """The works hall across the end of the yard: a brick front with piers, a roller door, a saw-tooth roof."""
    width = RIGHT - LEFT + 20
    front = HALL_Z
    wall = box((width, HALL_HEIGHT, HALL_DEPTH), BRICK).at(0, HALL_HEIGHT / 2, front + HALL_DEPTH / 2)
    piers = join(box((2.4, HALL_HEIGHT + 1, 1.4), DARK_BRICK).at(x, (HALL_HEIGHT + 1) / 2, front - 0.7)
                 for x in numpy.arange(-72, 73, 16))
    brick = _brick_uvs(wall + piers)
    trim = [box((width + 2, 1.2, 1.8), shade(MORTAR, 0.9)).at(0, HALL_HEIGHT + 0.6, front - 0.2),
            box((width, 0.8, 1.0), shade(MORTAR, 0.85)).at(0, 12.5, front - 0.3)]
    for i in range(8):
        z = front + 2 + i * 5
        trim.append(polygon([(-width / 2, HALL_HEIGHT, z), (width / 2, HALL_HEIGHT, z),
                             (width / 2, HALL_HEIGHT + 6, z + 4), (-width / 2, HALL_HEIGHT + 6, z + 4)],
                            ROOF, facing=(0, 1, -0.8)))
        trim.append(polygon([(-width / 2, HALL_HEIGHT + 6, z + 4), (width / 2, HALL_HEIGHT + 6, z + 4),
                             (width / 2, HALL_HEIGHT, z + 4.01), (-width / 2, HALL_HEIGHT, z + 4.01)],
                            shade(GLASS, 1.2), facing=(0, 0.3, 1)))
    door = [box((20, 14, 0.4), STEEL).at(DOOR_X, 7, front - 0.25)]
    door += [box((20, 0.14, 0.5), shade(STEEL, 0.78)).at(DOOR_X, 0.5 + i * 0.7, front - 0.3) for i in range(19)]
    door.append(box((21.5, 1.6, 1.6), DARK_STEEL, bevel=0.1).at(DOOR_X, 14.8, front - 0.8))
    sign = box((18, 3.4, 0.3), "#e7e0cf", bevel=0.1).at(20, 22.5, front - 0.5) + \
        kit.text("WORKS No. 2", 2.0, DARK_BRICK).at(20, 22.5, front - 0.7)
    colliders.append(collider("hall", "brick", (0, HALL_HEIGHT / 2, front + HALL_DEPTH / 2),
                              (width, HALL_HEIGHT, HALL_DEPTH)))
    colliders.append(collider("hall_door", "metal", (DOOR_X, 7, front - 0.3), (20, 14, 0.6)))
    return brick + _plain(join(trim + door) + sign)


def warehouse(colliders):
    """The brick warehouse down the right side, its long wall to the yard, with a loading bay."""
    length = WAREHOUSE_FAR - WAREHOUSE_NEAR
    middle = (WAREHOUSE_NEAR + WAREHOUSE_FAR) / 2
    depth = 30
    wall = box((depth, WAREHOUSE_HEIGHT, length), BRICK).at(WAREHOUSE_X + depth / 2, WAREHOUSE_HEIGHT / 2, middle)
    piers = join(box((1.2, WAREHOUSE_HEIGHT, 2.2), DARK_BRICK).at(WAREHOUSE_X - 0.6, WAREHOUSE_HEIGHT / 2, z)
                 for z in numpy.arange(WAREHOUSE_NEAR + 1, WAREHOUSE_FAR, 15))
    brick = _brick_uvs(wall + piers)
    eave, ridge, top = WAREHOUSE_X - 1, WAREHOUSE_X + depth / 2, WAREHOUSE_HEIGHT + 9
    roof = polygon([(eave, WAREHOUSE_HEIGHT, WAREHOUSE_NEAR), (eave, WAREHOUSE_HEIGHT, WAREHOUSE_FAR),
                    (ridge, top, WAREHOUSE_FAR), (ridge, top, WAREHOUSE_NEAR)], ROOF, facing=(-1, 1.6, 0))
    gable = polygon([(eave, WAREHOUSE_HEIGHT, WAREHOUSE_NEAR), (ridge, top, WAREHOUSE_NEAR),
                     (WAREHOUSE_X + depth, WAREHOUSE_HEIGHT, WAREHOUSE_NEAR)], BRICK, facing=(0, 0, -1))
    eaves = box((2, 0.8, length + 2), shade(MORTAR, 0.85)).at(WAREHOUSE_X - 0.5, WAREHOUSE_HEIGHT - 0.4, middle)
    dock = box((7, 3, 36), shade(CONCRETE, 0.92), bevel=0.1).at(WAREHOUSE_X - 3.5, 1.5, 132)
    shutter = join([box((0.3, 10, 14), STEEL).at(WAREHOUSE_X - 0.15, 8, 132)]
                   + [box((0.4, 0.12, 14), shade(STEEL, 0.78)).at(WAREHOUSE_X - 0.2, 3.4 + i * 0.6, 132)
                      for i in range(16)])
    canopy = box((8, 0.5, 40), DARK_STEEL).at(WAREHOUSE_X - 4, 14.5, 132) + join(
        bar((WAREHOUSE_X - 7.5, 14.3, z), (WAREHOUSE_X - 0.2, 17.5, z), 0.25, DARK_STEEL) for z in (114, 132, 150))
    colliders += [collider("warehouse", "brick", (WAREHOUSE_X + depth / 2, WAREHOUSE_HEIGHT / 2 + 4, middle),
                           (depth, WAREHOUSE_HEIGHT + 8, length)),
                  collider("dock", "concrete", (WAREHOUSE_X - 3.5, 1.5, 132), (7, 3, 36))]
    return brick + _plain(roof + gable.two_sided() + eaves + dock + shutter + canopy)


def chimney(x, z, height):
    """A tapering brick chimney with a dark cap and iron bands."""
    stack = cylinder(4.2, height, BRICK, sides=14, top=2.8)
    rings = join(cylinder(4.2 - 1.4 * y / height + 0.12, 0.7, DARK_STEEL, sides=14, caps=False).at(y=y)
                 for y in numpy.arange(12, height - 4, 12))
    cap = cylinder(3.3, 2.4, DARK_BRICK, sides=14).at(y=height - 0.4)
    return (_brick_uvs(stack) + _plain(rings + cap)).at(x, 0, z)


def boundary(colliders):
    """Brick walls that close the yard at the sides and behind the shooter, with a gate behind the line."""
    walls = []
    height = 9.0
    for x, name in ((LEFT, "wall_left"), (RIGHT, "wall_right")):
        walls.append(box((1.2, height, FAR - NEAR), BRICK).at(x, height / 2, (NEAR + FAR) / 2))
        colliders.append(collider(name, "brick", (x, height / 2, (NEAR + FAR) / 2), (1.2, height, FAR - NEAR)))
    walls.append(box((RIGHT - LEFT, height, 1.2), BRICK).at(0, height / 2, NEAR))
    colliders.append(collider("wall_near", "brick", (0, height / 2, NEAR), (RIGHT - LEFT, height, 1.2)))
    copings = [box((1.6, 0.5, FAR - NEAR), shade(MORTAR, 0.85)).at(x, height + 0.25, (NEAR + FAR) / 2)
               for x in (LEFT, RIGHT)]
    copings.append(box((RIGHT - LEFT, 0.5, 1.6), shade(MORTAR, 0.85)).at(0, height + 0.25, NEAR))
    return _brick_uvs(join(walls)) + _plain(join(copings))


def buildings(colliders):
    parts = [hall(colliders), warehouse(colliders), boundary(colliders), glazing_bars()]
    for i, (x, z, height) in enumerate(CHIMNEYS):
        parts.append(chimney(x, z, height))
        colliders.append(collider(f"chimney{i + 1}", "brick", (x, height / 2, z), (7, height, 7)))
    # Nobody sees the undersides on the ground or the backs of the walls against the world's edge.
    return join(parts).without(lambda face: face.normal.y < -0.7 and face.centre.y < 0.05)


# The windows: dark glass by day, most of them lit by night.

def _window_panes(lit):
    rng = Random(17)
    panes = []
    # The hall's upper row, between its piers.
    for x in numpy.arange(-64, 65, 16):
        for y in (16.5, 23.5):
            warm = rng.random() < 0.7
            colour = (shade(WINDOW_LIT, rng.uniform(0.8, 1.05)) if warm else "#1c2430") if lit else GLASS
            panes.append(polygon([(x - 5, y - 2.4, HALL_Z - 0.05), (x + 5, y - 2.4, HALL_Z - 0.05),
                                  (x + 5, y + 2.4, HALL_Z - 0.05), (x - 5, y + 2.4, HALL_Z - 0.05)], colour,
                                 facing=(0, 0, -1)))
    # The warehouse's tall windows, between its piers.
    for z in numpy.arange(WAREHOUSE_NEAR + 8.5, WAREHOUSE_FAR - 5, 15):
        if abs(z - 132) < 12:
            continue
        warm = rng.random() < 0.55
        colour = (shade(WINDOW_LIT, rng.uniform(0.75, 1.0)) if warm else "#1c2430") if lit else GLASS
        x = WAREHOUSE_X - 0.05
        panes.append(polygon([(x, 6, z - 3), (x, 6, z + 3), (x, 17, z + 3), (x, 17, z - 3)], colour,
                             facing=(-1, 0, 0)))
    return panes


def windows(lit):
    """The panes: by night the lit ones glow brighter at the sill, where the room's lamps shine on the glass."""
    panes = join(_window_panes(lit))
    if not lit:
        return panes
    return panes.graded(lambda point, colour: shade(colour, 1.0 if point.y < 12 or 20 < point.y < 22 else 0.86))


def glazing_bars():
    """A frame and a cross of bars over every pane, part of the baked walls so that both lights show them."""
    bars = []
    for face in join(_window_panes(lit=False)).faces:
        xs, ys, zs = zip(*face.points)
        normal = face.normal
        facing_z = abs(normal.z) > 0.5
        out = (0, 0, -0.08) if facing_z else (-0.08, 0, 0)
        middle = ((min(xs) + max(xs)) / 2 + out[0], (min(ys) + max(ys)) / 2, (min(zs) + max(zs)) / 2 + out[2])
        wide = max(xs) - min(xs) if facing_z else max(zs) - min(zs)
        tall = max(ys) - min(ys)

        def bar_of(along, across, shift_along=0.0, shift_up=0.0):
            size = (along, across, 0.12) if facing_z else (0.12, across, along)
            at = (middle[0] + (shift_along if facing_z else 0), middle[1] + shift_up,
                  middle[2] + (0 if facing_z else shift_along))
            return box(size, "#cfc6b4").at(*at)
        bars += [bar_of(wide, 0.2), bar_of(0.2, tall)]
        bars += [bar_of(wide + 0.4, 0.35, shift_up=side * tall / 2) for side in (-1, 1)]
        bars += [bar_of(0.35, tall, shift_along=side * wide / 2) for side in (-1, 1)]
    return _plain(join(bars))


def lamp_lenses(colour):
    """The underside of every lamp head: pale by day, bright by night."""
    faces = []
    for x, z in _lamp_heads():
        y = LAMP_HEIGHT - 0.56
        faces.append(polygon([(x - 0.9, y, z - 0.5), (x + 0.9, y, z - 0.5), (x + 0.9, y, z + 0.5),
                              (x - 0.9, y, z + 0.5)], colour, facing=(0, -1, 0)))
    return join(faces)


def far_lights():
    """Lit windows on the sides of the far works that face the yard, only at night."""
    rng = Random(29)
    lights = []
    for x, z, width, depth, height, *_ in _far_works():
        end = z > 290  # Those across the end face the yard with their fronts, the others with a side.
        across = width if end else depth
        for _ in range(int(across / 9)):
            u, y = rng.uniform(-across / 2 + 3, across / 2 - 3), rng.uniform(3, height - 3)
            size = rng.uniform(1.6, 3.0)
            if end:
                face = z - depth / 2 - 0.1
                points = [(x + u, y, face), (x + u + size, y, face), (x + u + size, y + size * 0.7, face),
                          (x + u, y + size * 0.7, face)]
                facing = (0, 0, -1)
            else:
                side = x - width / 2 - 0.1 if x > 0 else x + width / 2 + 0.1
                points = [(side, y, z + u), (side, y, z + u + size), (side, y + size * 0.7, z + u + size),
                          (side, y + size * 0.7, z + u)]
                facing = (-1 if x > 0 else 1, 0, 0)
            lights.append(polygon(points, shade(WINDOW_LIT, rng.uniform(0.55, 0.9)), facing=facing))
    return join(lights)


# The props on the yard.

def tank(x, z, colliders, name):
    """A riveted storage tank on a plinth, with a ladder up its side and a rail round its crown."""
    shell = cylinder(TANK_RADIUS, TANK_HEIGHT, TANK, sides=20, bevel=0.3).at(y=1.2)
    streaks = join(cylinder(TANK_RADIUS + 0.05, 0.6, shade(TANK, 0.85), sides=20, caps=False).at(y=y)
                   for y in (6.2, 12.2, 18.2))
    roof = cylinder(TANK_RADIUS, 2.6, shade(TANK, 0.92), sides=20, top=1.5).at(y=TANK_HEIGHT + 1.2)
    plinth = cylinder(TANK_RADIUS + 1, 1.2, shade(CONCRETE, 0.9), sides=20)
    ladder = join(bar((TANK_RADIUS + 0.5, 1.2, dz), (TANK_RADIUS + 0.5, TANK_HEIGHT + 1.5, dz), 0.18, RUST)
                  for dz in (-0.6, 0.6))
    ladder += join(bar((TANK_RADIUS + 0.5, y, -0.6), (TANK_RADIUS + 0.5, y, 0.6), 0.12, RUST)
                   for y in numpy.arange(2, TANK_HEIGHT + 1, 1.2))
    rim, crown = TANK_RADIUS - 0.3, TANK_HEIGHT + 2.4
    rail = join(bar((cos(a) * rim, crown, sin(a) * rim), (cos(a + tau / 16) * rim, crown, sin(a + tau / 16) * rim),
                    0.15, RUST) for a in numpy.arange(0, tau, tau / 16))
    label = kit.text("No. " + name[-1], 2.6, PIPE_RED).turned(y=90).at(TANK_RADIUS + 0.3, 15, 4)
    colliders.append(collider(name, "metal", (x, (TANK_HEIGHT + 3) / 2, z),
                              (TANK_RADIUS * 1.8, TANK_HEIGHT + 3, TANK_RADIUS * 1.8)))
    return (shell + streaks + roof + plinth + ladder + rail + label).at(x, 0, z)


def pipe_rack(colliders):
    """Three pipes along the left verge on steel frames, and a bridge of them across the yard."""
    parts = []
    length = HALL_Z - 4
    middle = length / 2 - 2
    for dx, radius, colour in ((-1.2, 0.6, PIPE_GREEN), (0.3, 0.45, STEEL), (1.5, 0.35, PIPE_RED)):
        parts.append(cylinder(radius, length, colour, sides=10).turned(x=90).at(RACK_X + dx, RACK_Y, middle))
    for z in numpy.arange(4, length, 20):
        parts += [bar((RACK_X + s * 2.2, 0, z), (RACK_X + s * 2.2, RACK_Y - 0.7, z), 0.45, DARK_STEEL) for s in (-1, 1)]
        parts.append(box((5.4, 0.5, 0.6), DARK_STEEL).at(RACK_X, RACK_Y - 0.8, z))
        parts.append(box((1.4, 0.3, 1.4), shade(CONCRETE, 0.85)).at(RACK_X - 2.2, 0.15, z) +
                     box((1.4, 0.3, 1.4), shade(CONCRETE, 0.85)).at(RACK_X + 2.2, 0.15, z))
    colliders.append(collider("pipe_rack", "metal", (RACK_X, RACK_Y, middle), (4.4, 1.8, length)))
    # The bridge: up from the rack, across the lane and into the warehouse's wall.
    span = WAREHOUSE_X - RACK_X
    for dy, radius, colour in ((0, 0.6, PIPE_GREEN), (1.4, 0.45, STEEL)):
        parts.append(cylinder(radius, span, colour, sides=10).turned(z=90).at(WAREHOUSE_X, BRIDGE_Y + dy, BRIDGE_Z))
        parts.append(cylinder(radius, BRIDGE_Y + dy - RACK_Y, colour, sides=10).at(RACK_X - 1.2 + 1.5 * (dy > 0),
                                                                                  RACK_Y, BRIDGE_Z))
    truss = box((span, 0.4, 2.4), DARK_STEEL).at((RACK_X + WAREHOUSE_X) / 2, BRIDGE_Y - 0.9, BRIDGE_Z)
    for x in numpy.arange(RACK_X + 4, WAREHOUSE_X - 2, 8):
        truss += bar((x, BRIDGE_Y - 0.9, BRIDGE_Z - 1), (x + 4, BRIDGE_Y + 2.2, BRIDGE_Z - 1), 0.2, DARK_STEEL)
    parts.append(truss)
    colliders.append(collider("pipe_bridge", "metal", ((RACK_X + WAREHOUSE_X) / 2, BRIDGE_Y + 0.6, BRIDGE_Z),
                              (span, 3.6, 2.6)))
    return join(parts)


def lamp_post(x, z, colliders, name):
    """A steel post in the verge with an arm out over the lane and a lamp head at its end."""
    side = 1 if x > 0 else -1
    post = cylinder(0.3, LAMP_HEIGHT, DARK_STEEL, sides=8).at(x, 0, z)
    foot = cylinder(0.6, 0.8, DARK_STEEL, sides=8).at(x, 0, z)
    arm = bar((x, LAMP_HEIGHT - 0.3, z), (x - side * 3.2, LAMP_HEIGHT, z), 0.22, DARK_STEEL)
    head = box((2.2, 0.5, 1.3), DARK_STEEL, bevel=0.1).at(x - side * 3.2, LAMP_HEIGHT - 0.3, z)
    colliders.append(collider(name, "metal", (x, LAMP_HEIGHT / 2, z), (0.8, LAMP_HEIGHT, 0.8)))
    return post + foot + arm + head


def kerbs():
    """The verges' kerbs along the lane, and round the lawn."""
    parts = [box((0.8, 0.45, z1 - z0), KERB, bevel=0.08).at(x0 if x0 > 0 else x1, 0.225, (z0 + z1) / 2)
             for x0, x1, z0, z1 in VERGES]
    x0, x1, z0, z1 = LAWN
    parts += [box((0.8, 0.45, z1 - z0), KERB, bevel=0.08).at(x1, 0.225, (z0 + z1) / 2),
              box((x1 - x0, 0.45, 0.8), KERB, bevel=0.08).at((x0 + x1) / 2, 0.225, z1)]
    return join(parts)


def pallet(x, z, turn, layers, colliders, name):
    """A pallet with a stack of crates, or bare pallets stacked."""
    boards = join(box((3.6, 0.14, 0.5), shade(WOOD, 1 + jitter(0.08)), bevel=0.02).at(0, 0.86, -1.45 + 0.58 * i)
                  for i in range(6))
    blocks = join(box((0.5, 0.72, 3.4), DARK_WOOD, bevel=0.03).at(dx, 0.36, 0) for dx in (-1.5, 0, 1.5))
    one = boards + blocks
    shape = join(one.at(y=0.93 * i) for i in range(layers))
    height = 0.93 * layers
    colliders.append(collider(name, "wood", (x, height / 2, z), (3.7, height, 3.5), (0, turn, 0)))
    return shape.turned(y=turn).at(x, 0, z)


def crate(x, z, size, turn, colliders, name):
    """A crate of planks: its boards in bands of tone, battens round its edges and a brace across each side."""
    tone = 1 + jitter(0.08)
    body = box((size, size, size), shade(WOOD, tone), bevel=0.06).graded(
        lambda p, c: shade(c, 1 + 0.07 * sin(p.y / size * 14)))
    bands = join(box((size + 0.06, 0.22, size + 0.06), shade(WOOD, 0.72), bevel=0.02).at(y=y)
                 for y in (-size / 2 + 0.16, size / 2 - 0.16))
    posts = join(box((0.24, size, 0.24), shade(WOOD, 0.7)).at(sx * (size / 2 - 0.08), 0, sz * (size / 2 - 0.08))
                 for sx in (-1, 1) for sz in (-1, 1))
    half, skin = size / 2 - 0.25, size / 2 + 0.04
    braces = join(bar((-half, -half, sz * skin), (half, half, sz * skin), 0.2, shade(WOOD, 0.66)) for sz in (-1, 1))
    braces += join(bar((sx * skin, -half, -half), (sx * skin, half, half), 0.2, shade(WOOD, 0.66)) for sx in (-1, 1))
    bands += posts + braces
    colliders.append(collider(name, "wood", (x, size / 2, z), (size, size, size), (0, turn, 0)))
    return (body + bands).at(y=size / 2).turned(y=turn).at(x, 0, z)


def sand_heap(x, z, colliders, name):
    """A heap of builder's sand, rounded and uneven, with a shovel stuck in it."""
    rings = []
    for i, (radius, y) in enumerate(((5.0, 0), (4.4, 0.9), (3.2, 1.9), (1.8, 2.7), (0.3, 3.1))):
        rings.append([(x + radius * (1 + 0.08 * sin(a * 3 + i)) * cos(a), y,
                       z + radius * 0.8 * (1 + 0.08 * cos(a * 2 + i)) * sin(a))
                      for a in numpy.arange(0, tau, tau / 14)])
    heap = kit.loft(rings, SAND, caps=False).graded(lambda p, c: shade(c, 0.92 + 0.05 * p.y))
    shovel = bar((x + 1.4, 2.2, z), (x + 2.6, 5.8, z + 0.6), 0.12, DARK_WOOD) + \
        box((0.9, 1.1, 0.08), STEEL).turned(z=-18).at(x + 1.25, 1.9, z - 0.05)
    colliders.append(collider(name, "sand", (x, 1.3, z), (8.6, 2.6, 7)))
    return heap + shovel


def tarp_pile(x, z, turn, colliders, name):
    """A load under a roped tarpaulin."""
    outline = [(-3.0, 0), (3.0, 0), (3.1, 3.0), (2.2, 3.8), (-2.2, 3.8), (-3.1, 3.0)]
    body = kit.extrude(outline, 7, TARP, bevel=0.3)
    body = body.warped(lambda p: (p.x * (1 + 0.03 * sin(p.z * 1.9)), p.y * (1 - 0.03 * cos(p.z * 1.5)), p.z))
    ropes = join(bar((-3.15, 0.3, dz), (-2.3, 3.9, dz), 0.1, "#d5c7a2") + bar((-2.3, 3.9, dz), (2.3, 3.9, dz), 0.1,
                                                                           "#d5c7a2")
                 + bar((2.3, 3.9, dz), (3.15, 0.3, dz), 0.1, "#d5c7a2") for dz in (-2.2, 0, 2.2))
    colliders.append(collider(name, "cloth", (x, 1.9, z), (6.2, 3.8, 7), (0, turn, 0)))
    return (body + ropes).turned(y=turn).at(x, 0, z)


def skip(x, z, turn, colliders, name):
    """A yellow builder's skip with sloped ends, lifting lugs, and broken brick heaped in it."""
    outline = [(-3.2, 0.2), (3.2, 0.2), (4.4, 3.4), (-4.4, 3.4)]
    body = kit.extrude(outline, 5.2, "#d29a32", bevel=0.12)
    rim = box((9.0, 0.3, 5.5), shade("#d29a32", 0.8)).at(y=3.45)
    lugs = join(cylinder(0.35, 0.5, DARK_STEEL, sides=8).turned(x=90).at(sx * 3.6, 2.6, sz * 2.8)
                for sx in (-1, 1) for sz in (-1, 1))
    rng = Random(41)
    pieces = []
    for _ in range(30):
        piece = box((rng.uniform(0.5, 1.1), rng.uniform(0.3, 0.6), rng.uniform(0.4, 0.9)),
                    shade(rng.choice((BRICK, CONCRETE, DARK_BRICK)), rng.uniform(0.85, 1.05)), bevel=0.05)
        piece = piece.turned(x=rng.uniform(-30, 30), y=rng.uniform(0, 180))
        pieces.append(piece.at(rng.uniform(-3.4, 3.4), 3.4 + rng.uniform(0, 0.5), rng.uniform(-2, 2)))
    rubble = join(pieces)
    feet = join(box((0.8, 0.2, 5.0), DARK_STEEL).at(sx * 2.4, 0.1, 0) for sx in (-1, 1))
    colliders.append(collider(name, "metal", (x, 1.8, z), (8.8, 3.6, 5.4), (0, turn, 0)))
    return (body + rim + lugs + rubble + feet).turned(y=turn).at(x, 0, z)


def props(colliders):
    parts = [kerbs(), pipe_rack(colliders)]
    for i, (x, z) in enumerate(TANKS):
        parts.append(tank(x, z, colliders, f"tank{i + 1}"))
    for x in LAMP_XS:
        for z in LAMP_ZS:
            parts.append(lamp_post(x, z, colliders, f"lamp_{int(x)}_{int(z)}"))
    # Near the line: pallets and crates to the right, drums beside them, the sand heap on the left.
    for x, z, turn, layers, name in ((15, 12, 6, 4, "pallets1"), (19.5, 16, -9, 2, "pallets2"),
                                     (-18, 96, 12, 5, "pallets3"), (20, 178, -4, 3, "pallets4")):
        parts.append(pallet(x, z, turn, layers, colliders, name))
    for x, z, size, turn, name in ((12, 20, 2.6, 8, "crate1"), (13.4, 23, 2.0, -14, "crate2"),
                                   (-19, 100.5, 2.4, 30, "crate3")):
        parts.append(crate(x, z, size, turn, colliders, name))
    for x, z, colour, name in ((-14, 10, "#3f6f4a", "drum1"), (-15.3, 11.4, RUST, "drum2"),
                               (-13.2, 12.2, "#3f5f8a", "drum3"), (21, 60, "#3f6f4a", "drum4"),
                               (20, 62.4, PIPE_RED, "drum5")):
        parts.append(common.drum(colour, 1 + jitter(0.06)).turned(y=random.uniform(0, 360)).at(x, 0, z))
        colliders.append(collider(name, "metal", (x, 0.875, z), (1.1, 1.75, 1.1)))
    parts.append(sand_heap(-17, 46, colliders, "sand"))
    parts.append(tarp_pile(18, 84, 4, colliders, "tarp"))
    parts.append(skip(-17, 146, 8, colliders, "skip"))
    for i, (x0, x1, z0, z1) in enumerate(GRASS):
        colliders.append(collider(f"grass{i + 1}", "grass", ((x0 + x1) / 2, 0.15, (z0 + z1) / 2),
                                  (x1 - x0, 0.3, z1 - z0)))
    return join(parts).without(lambda face: face.normal.y < -0.7 and face.centre.y < 0.05)


# The skyline: other works, roofs and chimneys in the haze beyond the hall and the walls.

def _far_works():
    """The other works: across the end beyond the hall, and down both sides beyond the walls."""
    rng = Random(19)
    places = [(rng.uniform(-320, 320), rng.uniform(300, 440)) for _ in range(16)]
    places += [(side * rng.uniform(100, 300), rng.uniform(-60, 300)) for side in (-1, 1) for _ in range(7)]
    works = []
    for x, z in places:
        width, depth, height = rng.uniform(30, 70), rng.uniform(24, 50), rng.uniform(12, 42)
        colour = mix(rng.choice(("#8f6b5e", "#9a9087", "#7f8890", "#a08a74")), HAZE, 0.35)
        stack = rng.uniform(20, 45) if rng.random() < 0.4 else 0
        works.append((x, z, width, depth, height, colour, stack, rng.uniform(-10, 10)))
    return works


def skyline():
    parts = []
    for x, z, width, depth, height, colour, stack, offset in _far_works():
        parts.append(box((width, height + 10, depth), colour).at(x, (height - 10) / 2, z))
        parts.append(polygon([(x - width / 2, height, z - depth / 2), (x + width / 2, height, z - depth / 2),
                              (x + width / 2, height + 8, z), (x - width / 2, height + 8, z)],
                             shade(colour, 0.8), facing=(0, 1, -1)))
        if stack:
            parts.append(cylinder(2.2, height + stack, shade(colour, 0.9), sides=8, top=1.6).at(x + offset, 0, z))
    # A low ridge of hills all round, far behind everything, so that the sky never meets bare ground.
    ridge = []
    for i in range(49):
        a = tau * i / 48
        ridge.append((cos(a) * -900, 30 + 24 * sin(i * 0.9) ** 2 + 14 * sin(i * 2.3), sin(a) * 760 + 100))
    feet = [(x, -2, z) for x, _, z in ridge]
    parts.append(kit.loft([feet, ridge], mix("#6f7c88", HAZE, 0.3), caps=False).two_sided())
    return join(parts) + far_ground()


def far_ground():
    """Level ground round the yard out to the hills, under the other works, seen over the walls from on high."""
    reach, y = 1000.0, -0.05
    colour = mix("#8c8478", HAZE, 0.3)
    pieces = [(-reach, reach, FAR, reach), (-reach, reach, -reach, NEAR), (-reach, LEFT, NEAR, FAR),
              (RIGHT, reach, NEAR, FAR)]
    return join(polygon([(x0, y, z0), (x0, y, z1), (x1, y, z1), (x1, y, z0)], colour, facing=(0, 1, 0))
                for x0, x1, z0, z1 in pieces)


def cloud_wisp():
    """A long, soft wisp of cloud for the cloud cards."""
    return common.puff(((-0.5, 0.05, 0.25, 0.16), (-0.1, -0.05, 0.35, 0.2), (0.35, 0.08, 0.3, 0.15),
                        (0.65, 0.0, 0.18, 0.12)), light=(0.84, 0.16), tint=(0.98, 0.96), fade=(1.3, 0.2), edge=4)


def cloud_cards(tint):
    """Wisps in a ring far out, facing the yard."""
    return common.cloud_cards(f"{FOLDER}/cloud", tint, seed=5, count=16, spread=0.1, distance=(640, 780),
                              size=(110, 190), height=(110, 210), aspect=0.34)


# Materials, motion and the two fields.

LIGHTS = {"Daylight": "day", "night": "night"}


def write_materials():
    for light in LIGHTS.values():
        prefix = "" if light == "day" else "Night"
        common.write_lightmapped(f"OutFactory/{prefix}Ground", f"{FOLDER}/{light}_ground", texture=f"{FOLDER}/grain")
        common.write_lightmapped(f"OutFactory/{prefix}Buildings", f"{FOLDER}/{light}_buildings",
                                 texture=f"{FOLDER}/brick")
        common.write_lightmapped(f"OutFactory/{prefix}Props", f"{FOLDER}/{light}_props")
    kit.write_json("Materials/OutFactory/Glass.mat.json", {"shader": "Scenery/Lit"})
    kit.write_json("Materials/OutFactory/Glow.mat.json", {"shader": "Unlit/Color"})
    kit.write_json("Materials/OutFactory/Far.mat.json", {"shader": "Scenery/Lit"})
    common.write_sky("OutFactory/Sky", {
        "_TopColor": "#3b78cf", "_HorizonColor": "#d7e4ec", "_GroundColor": "#a59d92", "_CloudColor": "#ffffff",
        "_CloudShade": "#c6d0dc", "_CloudCover": 0.45, "_CloudScale": 0.9, "_SunSize": 1.8, "_SunGlow": 0.35})
    common.write_sky("OutFactory/NightSky", {
        "_TopColor": "#070b1c", "_HorizonColor": "#1f2d4f", "_GroundColor": "#0c1018", "_CloudColor": "#2b3656",
        "_CloudShade": "#141a2c", "_CloudCover": 0.35, "_CloudScale": 0.8, "_SunSize": 1.9, "_SunGlow": 0.3})


def write_motion():
    """The clouds' two turns, and two openings that end where the shooter stands: the yard sinks into view
    from high over the works, or swings in from the tanks' side. They move the yard, so the view ends on
    the shooter's own."""
    common.write_turning_sky(FOLDER)
    kit.write_json(f"{INTROS}/outfactory_descend.clip.json", {"ease": "QuadInOut", "tracks": {"": {
        "position": [[0, [0, -26, -30]], [3.4, [0, 0, 0]]], "rotation": [[0, [-22, 0, 0]], [3.4, [0, 0, 0]]]}}})
    kit.write_json(f"{INTROS}/outfactory_swing.clip.json", {"ease": "SineInOut", "tracks": {"": {
        "position": [[0, [6, -3, -12]], [3.8, [0, 0, 0]]], "rotation": [[0, [3, -58, 0]], [3.8, [0, 0, 0]]]}}})


def _wind_particles(light):
    """Leaves and dust on the wind by day; by night moths round the lamps, and a little dust."""
    dust = {"looping": True, "prewarm": True, "duration": 6, "rateOverTime": 10, "maxParticles": 90,
            "shape": "Box", "box": [48, 8, 150], "lifetime": [7, 10], "speed": [0.02, 0.1],
            "velocity": [0.4, 0.05, 0], "turbulence": 0.25, "size": [0.06, 0.12],
            "color": "#fff4dc" if light == "day" else "#9fb0d8",
            "alphaOverLife": [[0, 0], [0.3, 0.5 if light == "day" else 0.3], [0.7, 0.5], [1, 0]]}
    systems = [{"name": "dust", "position": [0, 4, 70], "components": {"ParticleSystem": dust}}]
    if light == "day":
        systems.append({"name": "leaves", "position": [0, 6, 60], "components": {"ParticleSystem": {
            "looping": True, "prewarm": True, "duration": 6, "rateOverTime": 5, "maxParticles": 40,
            "shape": "Box", "box": [56, 10, 120], "lifetime": [6, 9], "speed": [0.1, 0.4], "velocity": [0.8, -0.35, 0],
            "turbulence": 0.9, "size": [0.25, 0.45], "colors": ["#b5823a", "#8f9a3e", "#a4612f"],
            "rotation": [0, 360], "spin": [-120, 120], "alphaOverLife": [[0, 0], [0.1, 1], [0.85, 1], [1, 0]]}}})
    else:
        for i, (x, z) in enumerate(_lamp_heads()):
            systems.append({"name": f"moths{i + 1}", "position": [x, LAMP_HEIGHT - 1.4, z],
                            "components": {"ParticleSystem": {
                                "looping": True, "prewarm": True, "duration": 3, "rateOverTime": 3, "maxParticles": 10,
                                "shape": "Sphere", "radius": 1.4, "lifetime": [2, 3.5], "speed": [0.4, 1.0],
                                "turbulence": 3.5, "size": [0.1, 0.16], "color": "#ffe6b8",
                                "alphaOverLife": [[0, 0], [0.2, 0.9], [0.8, 0.9], [1, 0]]}}})
    return common.wind_effect("wind", systems)


def write_field(scene, colliders):
    """The field's template and its baked scene, under one of the two lights."""
    light = LIGHTS[scene]
    day = light == "day"
    prefix = "" if day else "Night"
    sun = (common.sun(common.sun_angles(SUN), "#fff1dc", 1.0) if day else
           common.sun(common.sun_angles(MOON), "#9fb4ff", 0.7))
    environment = (common.environment("OutFactory/Sky", ambientSky="#c4cfe0", ambientGround="#a49a8c",
                                      fogColor="#cdd6de", fogStart=60, fogEnd=1000, fogLimit=0.6) if day else
                   common.environment("OutFactory/NightSky", ambientSky="#4a5a86", ambientGround="#2a2a34",
                                      fogColor="#121a30", fogStart=40, fogEnd=700, fogLimit=0.75))

    def material(name):
        return {"components": {"MeshRenderer": {"material": f"Materials/OutFactory/{prefix}{name}"}}}
    overrides = {"ground": {"tag": "concrete", "layer": "ground", **material("Ground")},
                 "buildings": material("Buildings"), "props": material("Props"),
                 "glass": {"active": day}, "glow": {"active": not day}}
    view = common.view([common.scenery(MODEL, overrides), common.colliders_of(colliders), _wind_particles(light)])
    common.write_field(f"OutFactory_{scene}", ("OutFactoryPlugin", {"Daylight": day}), sun, environment, [
        common.sky(SKY_CONTROLLER, cloud_cards("#ffffffd0" if day else "#56648a80")), view, common.stands(STANDS),
        # The yard as one flat block on the ground layer, found by its name: arrows that land stay on it. It
        # reaches past the walls, under the catch-all's sides.
        common.block("ground", "concrete", (0, -2.5, (NEAR + FAR) / 2 + 100), (400, 5, FAR - NEAR + 400),
                     layer="ground"),
        # Whatever flies over the works ends here, so that every shot meets something.
        common.block("skyline_catch", "miss", (0, 0, 1300), (8000, 8000, 10))])

"""What the field programs share: the ground's grid and where a point lies on it, flat ground laid on a
grid, the props' box colliders, the noise that ground textures are made of, and the materials and scenes
that every field writes.

A collider is a dictionary: name, tag (the material an arrow meets), position, size and rotation, in the
game's space; `collider_nodes` makes the scene's nodes of them.
"""

import numpy

import kit
from kit import cylinder, join, polygon, shade

LIGHTMAPPED = "Scenery/Lightmapped"


# The ground.

def grid_place(values, value):
    """Where a value lies along the grid, from 0 to 1: each cell of the grid gets an equal share."""
    index = numpy.searchsorted(values, value) - 1
    index = min(max(index, 0), len(values) - 2)
    within = (value - values[index]) / (values[index + 1] - values[index])
    return (index + within) / (len(values) - 1)


def level_sun(ground_light, rows, columns, near_far, left_right):
    """The light on a patch of level ground in full sun, from z `near_far` and x `left_right`, on a ground
    whose lightmap is laid by `grid_place` over `rows` and `columns`."""
    height, width = ground_light.shape[:2]
    v0, v1 = (int(grid_place(rows, z) * height) for z in near_far)
    u0, u1 = (int(grid_place(columns, x) * width) for x in left_right)
    return float(numpy.median(ground_light[v0:v1, u0:u1].mean(axis=2)))


def flat_grid(rows, columns, colour):
    """Level ground at y 0, a quad for every cell between `rows` (z) and `columns` (x)."""
    faces = []
    for near, far in zip(rows, rows[1:]):
        for left, right in zip(columns, columns[1:]):
            faces.append(polygon([(left, 0, near), (left, 0, far), (right, 0, far), (right, 0, near)], colour,
                                 facing=(0, 1, 0)))
    return join(faces)


def noise(size, seed):
    """A maker of square tiles of noise that repeat: field(low, high, power) keeps the frequencies from
    `low` to `high` cycles a tile, weighted by frequency ** -power, scaled to a deviation of 1. Each call
    draws afresh from the one seeded generator."""
    rng = numpy.random.default_rng(seed)
    frequencies = numpy.fft.fftfreq(size, 1 / size)
    fx, fy = numpy.meshgrid(frequencies, frequencies)
    radius = numpy.hypot(fx, fy)

    def field(low, high, power):
        weight = numpy.maximum(radius, 1) ** -power * (radius >= low) * (radius <= high)
        values = numpy.fft.ifft2(numpy.fft.fft2(rng.normal(size=(size, size))) * weight).real
        return values / values.std()
    return field


# Props and colliders.

def drum(colour, tint):
    """An oil drum standing on the ground, its shell `colour` shaded by `tint`, with four rims."""
    shell = cylinder(0.55, 1.75, shade(colour, tint), sides=12, bevel=0.04)
    rims = join(cylinder(0.575, 0.08, shade(colour, 0.8), sides=12).at(y=y) for y in (0.05, 0.58, 1.12, 1.62))
    return shell + rims


def collider(name, tag, centre, size, rotation=(0, 0, 0)):
    return {"name": name, "tag": tag, "position": centre, "size": size, "rotation": rotation}


def collider_nodes(colliders):
    """The scene's nodes for the colliders: each a box on its own node."""
    return [{"name": c["name"], "tag": c["tag"], "position": c["position"], "rotation": c["rotation"],
             "components": {"BoxCollider": {"size": c["size"]}}} for c in colliders]


# Materials and scenes.

def write_lightmapped(material, lightmap, texture=None):
    """A material ("Field/Name") drawn with its baked light, and a texture over its vertex colours if given."""
    textures = {"_MainTex": texture} if texture else {}
    textures["_Lightmap"] = lightmap
    kit.write_json(f"Materials/{material}.mat.json", {"shader": LIGHTMAPPED, "textures": textures})


def write_sky(material, values):
    """The field's sky: a gradient with clouds and the sun's disc, by the shader's values."""
    kit.write_json(f"Materials/{material}.mat.json", {"shader": "Sky/Gradient", "values": values})


def write_bake_scene(name, template):
    """The scene that opens a field alone: a GoField node made from the field's template."""
    kit.write_json(kit.CONTENT / f"Scenes/{name}.json",
                   {"name": name, "children": [{"name": "GoField", "template": template}]})


def wind_effect(name, systems, position=(0, 0, 0)):
    """A node whose particle systems (its children) drift with the wind, thinned on the lesser devices."""
    return {"name": name, "position": list(position), "components": {
        "WindEffect": {}, "FxRendererTune": {"NeedDynaimcEmission": [system["name"] for system in systems]}},
        "children": systems}


# Indoor fields: paint on the floor and a sky that turns with the wind.

def floor_strip(x, z, width, length, colour, y=0.02):
    """A painted strip lying on level ground, just above it so that it never flickers."""
    return polygon([(x - width / 2, y, z - length / 2), (x - width / 2, y, z + length / 2),
                    (x + width / 2, y, z + length / 2), (x + width / 2, y, z - length / 2)], colour, facing=(0, 1, 0))


def write_turning_sky(folder):
    """The sky's animator: the clouds hold still until the wind is known, then turn one way or the other,
    a turn a clip, at the speed that the wind sets."""
    turning = {"wrap": "Loop", "tracks": {"": {"rotation.y": [[0, 0], [1, 360]]}}}
    backwards = {"wrap": "Loop", "tracks": {"": {"rotation.y": [[0, 360], [1, 0]]}}}
    kit.write_json(f"{folder}/sky.animator.json", {"states": {
        "still": {}, "windcloud": {"clip": turning}, "windcloudcounterwise": {"clip": backwards}}})

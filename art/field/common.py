"""What the field programs share: how a lightmap lies over the ground, flat ground laid on a grid, the
props' box colliders, the noise that ground textures are made of, the clouds' puffs and cards, the model's
root and its export, and the materials, the template and the scenes that every field writes.

A collider is a dictionary: name, tag (the material an arrow meets), position, size and rotation, in the
game's space; `collider_nodes` makes the scene's nodes of them.
"""

from math import atan2, cos, degrees, hypot, sin, tau
from random import Random

import numpy

import kit
from kit import cylinder, join, polygon, shade, to_object

LIGHTMAPPED = "Scenery/Lightmapped"


# The ground.

def grid_place(values, value):
    """Where a value lies along the grid, from 0 to 1: each cell of the grid gets an equal share."""
    index = numpy.searchsorted(values, value) - 1
    index = min(max(index, 0), len(values) - 2)
    within = (value - values[index]) / (values[index + 1] - values[index])
    return (index + within) / (len(values) - 1)


class GroundMap:
    """How a lightmap lies over level ground: `across(x)` and `along(z)` say where a point lies on it, each
    from 0 to 1."""

    def __init__(self, across, along):
        self.across, self.along = across, along

    @classmethod
    def straight(cls, left, right, near, far):
        """Laid evenly over the ground from x `left` to `right` and z `near` to `far`."""
        return cls(lambda x: (x - left) / (right - left), lambda z: (z - near) / (far - near))

    @classmethod
    def grid(cls, rows, columns):
        """Laid by `grid_place` over the ground's `rows` (z) and `columns` (x)."""
        return cls(lambda x: grid_place(columns, x), lambda z: grid_place(rows, z))

    def uv(self, point):
        """Where a point of the game's space lies on the map: for `bake.add_lightmap_uvs`."""
        return self.across(point.x), self.along(point.z)

    def patch(self, light, near_far, left_right):
        """The brightness of each texel of the baked `light` over the ground from z `near_far` and x
        `left_right`."""
        height, width = light.shape[:2]
        v0, v1 = (int(self.along(z) * height) for z in near_far)
        u0, u1 = (int(self.across(x) * width) for x in left_right)
        return light[v0:v1, u0:u1].mean(axis=2)

    def level_sun(self, light, near_far, left_right):
        """The light on a patch of level ground in full sun."""
        return float(numpy.median(self.patch(light, near_far, left_right)))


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


def puff(blobs, light, tint, fade=(1.2, 0.15), edge=3, size=128):
    """A soft cloud for the cloud cards, brighter on top: a sum of round `blobs` (x, y and their widths, on a
    tile from -1 to 1), thinned by `fade` (gain, floor) and towards the sides by `edge`; `light` is its shade
    at the bottom and what the top adds, `tint` its green and blue against its red."""
    y, x = numpy.mgrid[0:size, 0:size] / (size - 1) * 2 - 1
    cloud = sum(numpy.exp(-((x - cx) ** 2 / (2 * sx * sx) + (y - cy) ** 2 / (2 * sy * sy))) for cx, cy, sx, sy in blobs)
    alpha = numpy.clip(cloud * fade[0] - fade[1], 0, 1) * numpy.clip((1 - numpy.abs(x)) * edge, 0, 1)
    brightness = light[0] + light[1] * numpy.clip(0.5 - y, 0, 1)
    return numpy.dstack([brightness, brightness * tint[0], brightness * tint[1], alpha])


def cloud_cards(sprite, colour, seed, count, spread, distance, size, height, aspect, lean=0):
    """Cards of `sprite` in a ring far round the field, facing its middle; the sky node turns them with the
    wind. Each is drawn from the generator seeded `seed`: turned up to `spread` off its share of the ring, at
    a distance, width and height from those ranges, `aspect` as high as it is wide, and leaning back by
    `lean` of the angle up to it, so that cards high overhead are not seen edge on."""
    rng = Random(seed)
    cards = []
    for i in range(count):
        angle = tau * i / count + rng.uniform(-spread, spread)
        away = rng.uniform(*distance)
        width = rng.uniform(*size)
        x, z = away * sin(angle), away * cos(angle)
        y = rng.uniform(*height)
        back = round(-degrees(atan2(y, away)) * lean, 1) if lean else 0
        cards.append({"name": f"cloud{i}", "position": [round(x, 1), round(y, 1), round(z, 1)],
                      "rotation": [back, round(degrees(atan2(x, z)), 1), 0], "scale": [width, width * aspect, 1],
                      "components": {"SpriteRenderer": {"sprite": sprite, "color": colour}}})
    return cards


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


# The model.

def model_root(name, nodes):
    """The model's root node, named `name`, holding `nodes`."""
    root = to_object(name)
    for node in nodes:
        node.parent = root
    return root


def export(model, *nodes):
    """Writes the model with its vertex colours and the materials that its faces name."""
    kit.export_model(model, *nodes, export_colors=True, export_materials="EXPORT")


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


def write_field(name, plugin, sun, environment, children):
    """The field as the template UnPack/`name`, which its baked scene Bake_`name`, the template rows and the
    bundle rows all bring in: its root carries the field's plugin (a component's name and values) and holds
    the sun, the environment and the field's own `children`."""
    template = f"UnPack/{name}"
    kit.write_json(f"{template}.json", {"name": name, "components": {plugin[0]: plugin[1]},
                                        "children": [sun, environment, *children]})
    write_bake_scene(f"Bake_{name}", template)


def sun_angles(direction, digits=1):
    """The sun's turn (pitched down, then turned right, in degrees) for a sun that shines along `direction`."""
    x, y, z = direction
    return [round(degrees(atan2(-y, hypot(x, z))), digits), round(degrees(atan2(x, z)), digits), 0]


def sun(rotation, colour, intensity):
    """The field's sun, turned by `rotation`, as the environment and the shadows find it."""
    return {"name": "sun", "rotation": rotation, "components": {"Light": {"color": colour, "intensity": intensity}}}


def environment(sky, **values):
    """The field's environment: its sky's material, the sun, and the ambient light and fog by `values`."""
    return {"name": "environment", "components": {"Environment": {"sky": f"Materials/{sky}", "sun": "../sun",
                                                                  **values}}}


def scenery(model, overrides):
    """The field's model, with what its nodes carry beyond their meshes: tags, layers and colliders."""
    return {"name": "scenery", "model": model, "overrides": overrides}


def colliders_of(colliders):
    """The node that holds the colliders' nodes."""
    return {"name": "colliders", "children": collider_nodes(colliders)}


def block(name, tag, position, size, layer=None):
    """A box that an arrow meets, standing alone in the template: the ground under the field, or a catch
    for what flies past its scenery."""
    node = {"name": name, "tag": tag, **({"layer": layer} if layer else {}), "position": list(position)}
    return {**node, "components": {"BoxCollider": {"size": list(size)}}}


def view(children):
    """What an intro moves, so that the view ends exactly on the shooter's own: tagged for the intro's sound."""
    return {"name": "view", "tag": "amsound", "components": {"Animation": {}}, "children": children}


def stands(places):
    """Where a level may stand its shooter, by name; the field's rows match them."""
    return {"name": "stands", "children": [{"name": name, "position": list(place)} for name, place in places.items()]}


def sky(controller, children):
    """The node whose animator turns the clouds with the wind."""
    return {"name": "sky", "components": {"Animator": {"controller": controller}}, "children": children}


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

"""Baking sunlight and sky light into lightmaps.

A lightmap holds the light that falls on a surface, without the surface's own colour. Direct sun is far
brighter than a byte can hold next to the shade, so each map is baked to floats, brought to the display's
scale (full sun on level ground is about 1.1), and stored halved, as the lightmapped shader expects.
"""

from math import radians

import bpy
import numpy

from kit import from_blender, quiet, to_blender
from kit.content import write_png

SUN_STRENGTH = 4.0
SUN_SOFTNESS = 2.5  # The sun's apparent width in degrees: it softens the contact shadows.
FULL_SUN = 1.1  # What full sun on level ground multiplies a colour by.
CONTRAST = 0.62  # Below 1 it lifts the shade, as the air of a bright day does.
DEEPEST_SHADE = 0.45  # Sky and sand light every corner at noon; it also hides texels that a bake missed.


def light_the_scene(sun_direction, sun_colour, sky_colour, ground_colour):
    """A sun that shines along `sun_direction` (the game's axes) and a sky that lights from all round."""
    add_sun(sun_direction, sun_colour)
    world = bpy.context.scene.world = bpy.data.worlds.new("sky")
    world.use_nodes = True
    tree = world.node_tree
    # Sky from above, the sand's glow from below, by the height of each direction.
    coordinates = tree.nodes.new("ShaderNodeTexCoord")
    axes = tree.nodes.new("ShaderNodeSeparateXYZ")
    height = tree.nodes.new("ShaderNodeMapRange")
    height.inputs["From Min"].default_value = -1
    ramp = tree.nodes.new("ShaderNodeValToRGB")
    ramp.color_ramp.elements[0].position = 0.45
    ramp.color_ramp.elements[0].color = (*ground_colour, 1)
    ramp.color_ramp.elements[1].position = 0.6
    ramp.color_ramp.elements[1].color = (*sky_colour, 1)
    tree.links.new(coordinates.outputs["Generated"], axes.inputs["Vector"])
    tree.links.new(axes.outputs["Z"], height.inputs["Value"])
    tree.links.new(height.outputs["Result"], ramp.inputs["Fac"])
    tree.links.new(ramp.outputs["Color"], tree.nodes["Background"].inputs["Color"])


def add_sun(direction, colour, strength=SUN_STRENGTH, softness=SUN_SOFTNESS):
    """A sun that shines along `direction` (the game's axes); `softness` is its apparent width in degrees."""
    sun = bpy.data.objects.new("sun", bpy.data.lights.new("sun", "SUN"))
    sun.data.energy, sun.data.color, sun.data.angle = strength, colour, radians(softness)
    sun.rotation_euler = to_blender(direction).to_track_quat("-Z", "Y").to_euler()
    bpy.context.scene.collection.objects.link(sun)


def add_down_lamps(places, power, colour, spread, blend, softness):
    """A spot lamp at each of `places` (the game's space), shining straight down: `spread` is its cone in
    degrees, `blend` how softly the rim of its pool fades, from 0 (a hard edge) to 1, and `softness` the
    lamp's radius, which softens its shadows."""
    for place in places:
        lamp = bpy.data.objects.new("lamp", bpy.data.lights.new("lamp", "SPOT"))
        lamp.data.spot_size, lamp.data.spot_blend, lamp.data.shadow_soft_size = radians(spread), blend, softness
        lamp.data.energy, lamp.data.color = power, colour
        lamp.location = to_blender(place)
        lamp.rotation_euler = to_blender((0, -1, 0)).to_track_quat("-Z", "X").to_euler()
        bpy.context.scene.collection.objects.link(lamp)


def light_all_round(name, colour, strength):
    """A sky of one colour (the world `name`) that lights every face from all round."""
    world = bpy.context.scene.world = bpy.data.worlds.new(name)
    world.use_nodes = True
    background = world.node_tree.nodes["Background"]
    background.inputs["Color"].default_value = (*colour, 1)
    background.inputs["Strength"].default_value = strength


def remove_lights():
    """Takes the bake's lights out of the scene, so that the exported model carries none."""
    for node in list(bpy.context.scene.objects):
        if node.type == "LIGHT":
            bpy.data.objects.remove(node)


def add_lightmap_uvs(node, uv_of=None, margin=0.004):
    """Gives the node a second set of texture coordinates, for its lightmap: by uv_of(game point) or unwrapped."""
    data = node.data
    if not data.uv_layers:
        data.uv_layers.new(name="Texture")
    layer = data.uv_layers.new(name="Lightmap")
    data.uv_layers.active = layer
    if uv_of:
        for loop in data.loops:
            point = from_blender(data.vertices[loop.vertex_index].co)
            layer.data[loop.index].uv = uv_of(point)
        return
    bpy.context.view_layer.objects.active = node
    for other in bpy.context.scene.objects:
        other.select_set(other is node)
    with quiet():
        bpy.ops.object.mode_set(mode="EDIT")
        bpy.ops.mesh.select_all(action="SELECT")
        bpy.ops.uv.smart_project(angle_limit=radians(50), island_margin=margin, area_weight=0.0)
        bpy.ops.uv.select_all(action="SELECT")
        bpy.ops.uv.pack_islands(rotate=True, margin=margin)
        bpy.ops.object.mode_set(mode="OBJECT")


def bake(node, size, samples, light=("DIRECT", "INDIRECT")):
    """The light on the node's surfaces, as floats, rows from the bottom: the direct light, the light that
    bounces, or (by default) both."""
    width, height = size
    image = bpy.data.images.new(f"{node.name} light", width, height, float_buffer=True, alpha=False)
    holders = []
    for material in node.data.materials:
        holder = material.node_tree.nodes.new("ShaderNodeTexImage")
        holder.image = image
        material.node_tree.nodes.active = holder
        holders.append((material, holder))
    scene = bpy.context.scene
    scene.render.engine = "CYCLES"
    scene.cycles.device = "CPU"
    scene.cycles.samples, scene.cycles.max_bounces, scene.cycles.diffuse_bounces = samples, 3, 2
    scene.cycles.use_denoising = False
    scene.render.bake.margin = 6
    bpy.context.view_layer.objects.active = node
    for other in scene.objects:
        other.select_set(other is node)
    with quiet():
        bpy.ops.object.bake(type="DIFFUSE", pass_filter=set(light), margin=6, use_clear=True)
    pixels = numpy.array(image.pixels[:], dtype=numpy.float32).reshape(height, width, 4)[:, :, :3]
    for material, holder in holders:
        material.node_tree.nodes.remove(holder)
    bpy.data.images.remove(image)
    return pixels


def baked_light(node, size, samples, passes):
    """The light on the node's surfaces, baked with `samples` rays a texel and softened `passes` times."""
    return soften(bake(node, size, samples=samples), passes)


def bounced_light(node, size, samples, passes, scale):
    """The light that bounces onto the node, baked at 1/`scale` of `size` with `samples` rays a texel,
    softened `passes` times and brought back to `size`. Bounced light changes slowly across a surface, and
    baked as finely as the direct light it comes out in blotches that no blur at that size takes out."""
    width, height = size
    coarse = soften(bake(node, (width // scale, height // scale), samples, light=("INDIRECT",)), passes)
    return soften(numpy.repeat(numpy.repeat(coarse, scale, axis=0), scale, axis=1), scale)


def soften(pixels, passes=2):
    """A small blur that takes out the bake's grain."""
    for _ in range(passes):
        padded = numpy.pad(pixels, ((1, 1), (1, 1), (0, 0)), mode="edge")
        pixels = sum(padded[1 + dy:1 + dy + pixels.shape[0], 1 + dx:1 + dx + pixels.shape[1]] * weight
                     for dy, dx, weight in _KERNEL)
    return pixels


_KERNEL = [(dy, dx, (2 - abs(dy)) * (2 - abs(dx)) / 16) for dy in (-1, 0, 1) for dx in (-1, 0, 1)]


def to_display(pixels, full_sun, deepest=DEEPEST_SHADE, contrast=CONTRAST):
    """Scales baked light so that `full_sun` (light on level ground in the sun) shows as FULL_SUN, and no
    shade shows darker than `deepest`."""
    return numpy.maximum(FULL_SUN * numpy.power(numpy.maximum(pixels, 0) / full_sun, contrast), deepest)


def write_lightmap(path, display):
    """Stores the light halved, top row first."""
    write_png(path, numpy.clip(display[::-1] / 2, 0, 1))


def write_lightmaps(folder, lights, full_sun, deepest=DEEPEST_SHADE, contrast=CONTRAST):
    """Stores each map of `lights` (by name) as folder/name.png, on the display's scale for `full_sun`; a
    night's field passes a deeper shade and a stronger contrast than the day's air gives."""
    for name, light in lights.items():
        write_lightmap(f"{folder}/{name}.png", to_display(light, full_sun, deepest, contrast))

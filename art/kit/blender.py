"""From meshes to Blender objects, glTF files and preview pictures."""

import os
import sys
from contextlib import contextmanager
from math import radians

import bpy
import numpy
from mathutils import Matrix, Vector

from .colour import rgba
from .content import output_path
from .mesh import Mesh, rotation as euler

# Blender 3.4's glTF exporter still uses this alias, which Debian's numpy has dropped.
numpy.bool = bool

# Blender's glTF exporter writes Blender's (x, y, z) as glTF's (x, z, -y), and the game reads glTF's
# (x, y, z) as (-x, y, z). So the game's right is Blender's -x and its forward Blender's -y, which keeps
# a model facing the way it was made. This is a mirror, like the step from glTF into the game.
TO_BLENDER = Matrix(((-1, 0, 0, 0), (0, 0, -1, 0), (0, 1, 0, 0), (0, 0, 0, 1)))
FROM_BLENDER = TO_BLENDER.transposed()


def to_blender(value):
    """A game point or 4 x 4 matrix in Blender's space."""
    if isinstance(value, Matrix):
        return TO_BLENDER @ value @ FROM_BLENDER
    return Vector((-value[0], -value[2], value[1]))


def from_blender(value):
    """A Blender point or 4 x 4 matrix in the game's space."""
    if isinstance(value, Matrix):
        return FROM_BLENDER @ value @ TO_BLENDER
    return Vector((-value[0], value[2], -value[1]))


@contextmanager
def quiet():
    """Hides Blender's progress lines."""
    sys.stdout.flush()
    saved = os.dup(1)
    with open(os.devnull, "w") as nowhere:
        os.dup2(nowhere.fileno(), 1)
    try:
        yield
    finally:
        sys.stdout.flush()
        os.dup2(saved, 1)
        os.close(saved)


def clear_scene():
    with quiet():
        bpy.ops.wm.read_factory_settings(use_empty=True)


def to_object(name, mesh=None, material="Lit", parent=None, position=(0, 0, 0), rotation=(0, 0, 0)):
    """A node of a model, empty without a mesh. `material` is for the faces that name none."""
    node = bpy.data.objects.new(name, mesh and _mesh_data(name, mesh, material))
    bpy.context.scene.collection.objects.link(node)
    node.parent = parent
    node.matrix_basis = to_blender(Matrix.Translation(position) @ euler(*rotation))
    for face, polygon in zip(mesh.faces, node.data.polygons) if mesh else ():
        if face.bone:
            group = node.vertex_groups.get(face.bone) or node.vertex_groups.new(name=face.bone)
            group.add(polygon.vertices, 1, "REPLACE")
    return node


def export_model(path, *nodes, **options):
    """Writes the nodes and all under them as the asset `path`. Options go to Blender's glTF exporter."""
    bpy.context.view_layer.update()
    chosen = {part for node in nodes for part in (node, *node.children_recursive)}
    for node in bpy.context.scene.objects:
        node.select_set(node in chosen)
    with quiet():
        bpy.ops.export_scene.gltf(filepath=str(output_path(f"{path}.glb")), export_format="GLB", use_selection=True,
                                  **options)
    triangles = sum(len(face.vertices) - 2 for node in chosen if node.type == "MESH" for face in node.data.polygons)
    print(f"  {path}: {triangles} triangles", flush=True)


def preview(path, mesh=None, eye=None, target=None, fov=30, size=(640, 640)):
    """Draws the scene, and `mesh` if given, to a PNG. By default it frames everything from the shooter's side."""
    scene = bpy.context.scene
    extras = [to_object("preview", mesh)] if mesh else []
    bpy.context.view_layer.update()
    corners = [from_blender(node.matrix_world @ Vector(corner))
               for node in scene.objects if node.type == "MESH" for corner in node.bound_box]
    low, high = (Vector(map(pick, zip(*corners))) for pick in (min, max))
    target = (low + high) / 2 if target is None else Vector(target)
    eye = target + Vector((0.45, 0.35, -1)).normalized() * (high - low).length * 55 / fov if eye is None else Vector(eye)

    scene.camera = camera = bpy.data.objects.new("camera", bpy.data.cameras.new("camera"))
    camera.data.sensor_fit, camera.data.angle_y, camera.data.clip_end = "VERTICAL", radians(fov), 5000
    camera.location = to_blender(eye)
    camera.rotation_euler = to_blender(target - eye).to_track_quat("-Z", "Y").to_euler()
    sun = bpy.data.objects.new("sun", bpy.data.lights.new("sun", "SUN"))
    sun.data.energy, sun.rotation_euler = 2, (radians(50), 0, radians(-30))
    for node in (camera, sun):
        scene.collection.objects.link(node)
    scene.world = bpy.data.worlds.new("preview")
    scene.world.color = (0.45, 0.5, 0.58)

    scene.render.engine = "CYCLES"
    scene.cycles.samples, scene.cycles.max_bounces, scene.cycles.use_denoising = 12, 1, False
    scene.view_settings.view_transform = "Standard"
    scene.render.resolution_x, scene.render.resolution_y = size
    scene.render.filepath = str(path)
    with quiet():
        bpy.ops.render.render(write_still=True)
    for node in (camera, sun, *extras):
        bpy.data.objects.remove(node)


def _mesh_data(name, mesh: Mesh, default_material):
    # The step into Blender's space mirrors the mesh, so each face's corners are taken backwards.
    faces = mesh.flipped().faces
    indices = {}
    # The glTF exporter gives each vertex one colour, so faces of different colours do not share corners.
    corners = [[indices.setdefault((to_blender(point).to_tuple(5), face.smooth, face.bone, tuple(colour)),
                                   len(indices)) for point, colour in zip(face.points, face.colours)]
               for face in faces]
    data = bpy.data.meshes.new(name)
    data.from_pydata([key[0] for key in indices], [], corners)

    materials = list(dict.fromkeys(face.material or default_material for face in faces))
    for material in materials:
        data.materials.append(_material(material))
    data.polygons.foreach_set("material_index", [materials.index(f.material or default_material) for f in faces])
    data.polygons.foreach_set("use_smooth", [face.smooth for face in faces])

    if any(face.uvs for face in faces):
        uvs = [value for face in faces for uv in face.uvs or [(0, 0)] * len(face.points) for value in uv]
        data.uv_layers.new(name="Texture").data.foreach_set("uv", uvs)
    # Blender's glTF exporter reads colours by vertex, so each vertex keeps one.
    colours = data.color_attributes.new("Colour", "FLOAT_COLOR", "POINT")
    # The game takes a model's colours as they are shown, so they are kept as given, not made linear.
    colours.data.foreach_set("color", [value for key in indices for value in rgba(key[3])])
    data.color_attributes.active_color_index = data.color_attributes.render_color_index = 0
    data.update()
    return data


def _material(name):
    """Only the name reaches the game; the nodes let bakes and previews see the vertex colours."""
    if name not in bpy.data.materials:
        material = bpy.data.materials.new(name)
        material.use_nodes = True
        tree = material.node_tree
        colours = tree.nodes.new("ShaderNodeVertexColor")
        colours.layer_name = "Colour"
        # The colours are kept as shown; Blender lights linear ones.
        to_linear = tree.nodes.new("ShaderNodeGamma")
        to_linear.inputs["Gamma"].default_value = 2.2
        tree.links.new(colours.outputs["Color"], to_linear.inputs["Color"])
        tree.links.new(to_linear.outputs["Color"], tree.nodes["Principled BSDF"].inputs["Base Color"])
    return bpy.data.materials[name]

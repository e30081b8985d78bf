"""Skeletons, skins and clips in the game's space, for the equipment that the shooter holds.

A clip is a list of keys (time in seconds, pose), a pose maps a bone to what it does then: a turn
(game Euler degrees, about the bone's head) and a shift (game units), both from its rest pose.
Each clip becomes its own glTF animation, named after it.
"""

from math import radians

import bpy
from mathutils import Euler, Matrix, Vector

from kit import to_blender, to_object

FRAMES_PER_SECOND = 60


def armature(name, bones, parent=None):
    """bones: (name, head, tail, parent name or None), points in the game's space."""
    data = bpy.data.armatures.new(name)
    rig = bpy.data.objects.new(name, data)
    bpy.context.scene.collection.objects.link(rig)
    rig.parent = parent
    bpy.context.view_layer.objects.active = rig
    bpy.ops.object.mode_set(mode="EDIT")
    made = {}
    for bone_name, head, tail, parent_name in bones:
        bone = data.edit_bones.new(bone_name)
        bone.head, bone.tail = to_blender(head), to_blender(tail)
        bone.use_deform = True
        if parent_name:
            bone.parent = made[parent_name]
        made[bone_name] = bone
    bpy.ops.object.mode_set(mode="OBJECT")
    return rig


def skin(name, mesh, rig, weights_of, material="Lit"):
    """A mesh bent by the rig; weights_of(point) gives {bone: weight} for a point in the game's space."""
    node = to_object(name, mesh, material, parent=rig)
    groups = {}
    for vertex in node.data.vertices:
        point = Vector((-vertex.co.x, vertex.co.z, -vertex.co.y))
        for bone, weight in weights_of(point).items():
            if weight > 1e-4:
                group = groups.get(bone) or groups.setdefault(bone, node.vertex_groups.new(name=bone))
                group.add([vertex.index], weight, "REPLACE")
    modifier = node.modifiers.new("rig", "ARMATURE")
    modifier.object = rig
    return node


def attach(node, rig, bone):
    """Makes node follow a bone, keeping where it is."""
    bpy.context.view_layer.update()
    world = node.matrix_world.copy()
    node.parent, node.parent_type, node.parent_bone = rig, "BONE", bone
    bpy.context.view_layer.update()
    node.matrix_world = world


def _local(bone, game_matrix):
    rest = bone.matrix_local.to_3x3()
    return rest.inverted() @ to_blender(game_matrix).to_3x3() @ rest


def pose_clips(rig, clips):
    """clips: {name: [(seconds, {bone: {"turn": (x, y, z), "shift": (x, y, z)}})]} for the rig's bones."""
    _clips(rig, clips, _pose_bone_keys)


def node_clips(node, clips):
    """clips: {name: [(seconds, {"turn": (x, y, z), "shift": (x, y, z)})]} for a node, from its rest pose."""
    rest = node.matrix_basis.copy()
    node.rotation_mode = "QUATERNION"

    def keys(_, pose, frame):
        game = Matrix.Translation(pose.get("shift", (0, 0, 0))) @ _turn(pose.get("turn", (0, 0, 0)))
        node.matrix_basis = rest @ to_blender(game)
        node.keyframe_insert("location", frame=frame)
        node.keyframe_insert("rotation_quaternion", frame=frame)

    _clips(node, clips, keys)
    node.matrix_basis = rest


def _turn(angles):
    return Euler([radians(a) for a in angles], "ZXY").to_matrix().to_4x4()


def _pose_bone_keys(rig, pose, frame):
    for pose_bone in rig.pose.bones:
        change = pose.get(pose_bone.name, {})
        bone = pose_bone.bone
        pose_bone.rotation_mode = "QUATERNION"
        pose_bone.rotation_quaternion = _local(bone, _turn(change.get("turn", (0, 0, 0)))).to_quaternion()
        pose_bone.location = bone.matrix_local.to_3x3().inverted() @ to_blender(change.get("shift", (0, 0, 0)))
        pose_bone.keyframe_insert("rotation_quaternion", frame=frame)
        pose_bone.keyframe_insert("location", frame=frame)


def _clips(holder, clips, key):
    bpy.context.scene.render.fps = FRAMES_PER_SECOND
    holder.animation_data_create()
    for name, keys in clips.items():
        action = bpy.data.actions.new(name)
        holder.animation_data.action = action
        for seconds, pose in keys:
            key(holder, pose, 1 + round(seconds * FRAMES_PER_SECOND))
        for curve in action.fcurves:
            for point in curve.keyframe_points:
                point.interpolation = "LINEAR"
        track = holder.animation_data.nla_tracks.new()
        track.name = name
        track.strips.new(name, int(action.frame_range[0]), action)
        holder.animation_data.action = None
    bpy.context.scene.frame_set(1)


def export_options():
    """One glTF animation for each clip; the keys are dense enough to go over as they are."""
    return {"export_nla_strips": True, "export_force_sampling": False,
            "export_skins": True, "export_apply": False, "export_colors": True}

"""The people of the armed rounds: masked villains and the hostage, one skeleton for all.

A figure stands on the ground at its root and faces the shooter (along -z). Each part of its body is
rigid and moves with one bone, as a jointed toy would; the clips turn the bones about their heads.
"""

import bpy

from equipment import rig
from kit import box, cylinder, join, sphere, to_object, tube

HEIGHT = 5.3
HIP = 2.55
SHOULDER = 4.05
SHOULDER_X = 0.62
HEAD = 4.62  # The centre of the head.
HEAD_RADIUS = 0.42
ARM = 1.35  # Shoulder to wrist, hanging.
HIP_X = 0.26

SKIN, SKIN_DARK = "#e9b48c", "#c98e66"

# (name, head, tail, parent): the rest pose, arms hanging.
BONES = [
    ("hips", (0, HIP, 0), (0, HIP + 0.4, 0), None),
    ("chest", (0, HIP + 0.1, 0), (0, SHOULDER, 0), "hips"),
    ("head", (0, SHOULDER + 0.12, 0), (0, HEIGHT, 0), "chest"),
    ("arm_l", (-SHOULDER_X, SHOULDER, 0), (-SHOULDER_X - 0.1, SHOULDER - ARM, 0), "chest"),
    ("arm_r", (SHOULDER_X, SHOULDER, 0), (SHOULDER_X + 0.1, SHOULDER - ARM, 0), "chest"),
    ("leg_l", (-HIP_X, HIP, 0), (-HIP_X, 0.1, 0), "hips"),
    ("leg_r", (HIP_X, HIP, 0), (HIP_X, 0.1, 0), "hips"),
]

# Where a hand is at rest, by side (-1 left, 1 right).
def hand(side):
    return (side * (SHOULDER_X + 0.1), SHOULDER - ARM - 0.05, 0)


class Look:
    """What one figure wears."""

    def __init__(self, shirt, trousers, boots, mask=None, eyes="#ffffff", belt="#2b2520", hair=None, gloves=None):
        self.shirt, self.trousers, self.boots, self.mask = shirt, trousers, boots, mask
        self.eyes, self.belt, self.hair, self.gloves = eyes, belt, hair, gloves


def leg(side, look):
    x = side * HIP_X
    thigh = tube([(x, HIP - 0.05, 0), (x, 1.25, 0.02), (x, 0.3, 0)], [0.27, 0.24, 0.2], look.trousers, sides=8,
                 smooth=False)
    boot = box((0.36, 0.34, 0.62), look.boots, bevel=0.06).at(x, 0.17, -0.1)
    cuff = cylinder(0.22, 0.12, look.boots, sides=8).at(x, 0.3, 0)
    return (thigh + boot + cuff).bone("leg_" + ("l" if side < 0 else "r"))


def torso(look):
    body = tube([(0, HIP - 0.05, 0), (0, HIP + 0.5, 0), (0, SHOULDER - 0.25, 0), (0, SHOULDER + 0.05, 0)],
                [(0.5, 0.32), (0.52, 0.34), (0.62, 0.38), (0.5, 0.3)], look.shirt, sides=10, smooth=False)
    belt = tube([(0, HIP + 0.05, 0), (0, HIP + 0.22, 0)], (0.53, 0.35), look.belt, sides=10, smooth=False)
    buckle = box((0.2, 0.14, 0.06), "#d9b44a", bevel=0.02).at(0, HIP + 0.135, -0.36)
    neck = cylinder(0.17, 0.3, SKIN_DARK, sides=8).at(0, SHOULDER - 0.05, 0)
    hips = box((1.02, 0.5, 0.64), look.trousers, bevel=0.12).at(0, HIP - 0.1, 0).bone("hips")
    return (body + belt + buckle + neck).bone("chest") + hips


def head(look):
    skull = sphere(HEAD_RADIUS, SKIN, sides=14, rings=8).scaled(1, 1.08, 1).at(0, HEAD, 0)
    parts = [skull]
    nose = sphere(0.09, SKIN_DARK, sides=8, rings=4).at(0, HEAD - 0.05, -HEAD_RADIUS + 0.02)
    parts.append(nose)
    ears = join(sphere(0.1, SKIN_DARK, sides=8, rings=4).scaled(0.5, 1, 1).at(s * HEAD_RADIUS, HEAD, 0)
                for s in (-1, 1))
    parts.append(ears)
    if look.mask:
        # A knitted balaclava over the whole head, with a slot for the eyes.
        parts = [sphere(HEAD_RADIUS + 0.035, look.mask, sides=14, rings=8).scaled(1, 1.08, 1).at(0, HEAD, 0),
                 box((0.58, 0.17, 0.1), SKIN, bevel=0.04).at(0, HEAD + 0.08, -HEAD_RADIUS + 0.02),
                 sphere(0.09, look.mask, sides=8, rings=4).at(0, HEAD - 0.08, -HEAD_RADIUS - 0.01),
                 cylinder(0.12, 0.06, look.mask, sides=8).at(0, HEAD + HEAD_RADIUS + 0.04, 0)]
        brows = join(box((0.2, 0.05, 0.05), "#1a1a1a").turned(z=s * -18).at(s * 0.14, HEAD + 0.2, -HEAD_RADIUS + 0.01)
                     for s in (-1, 1))
        parts.append(brows)
    elif look.hair:
        parts.append(sphere(HEAD_RADIUS + 0.04, look.hair, sides=14, rings=8).scaled(1, 0.7, 1)
                     .at(0, HEAD + 0.16, 0.05))
        # Round worried brows and an open mouth: the one face without a mask.
        parts.append(join(box((0.16, 0.04, 0.04), "#4a3020").turned(z=s * 20).at(s * 0.15, HEAD + 0.2,
                                                                                  -HEAD_RADIUS + 0.03)
                          for s in (-1, 1)))
        parts.append(sphere(0.07, "#5a1a1a", sides=8, rings=4).scaled(1.2, 1, 0.5).at(0, HEAD - 0.2,
                                                                                      -HEAD_RADIUS + 0.04))
    eyes = join(sphere(0.07, look.eyes, sides=8, rings=4).at(s * 0.15, HEAD + 0.08, -HEAD_RADIUS - 0.02)
                + sphere(0.035, "#15181c", sides=6, rings=3).at(s * 0.15, HEAD + 0.08, -HEAD_RADIUS - 0.08)
                for s in (-1, 1))
    parts.append(eyes)
    return join(parts).bone("head")


def arm(side, look):
    shoulder = (side * SHOULDER_X, SHOULDER, 0)
    wrist = hand(side)
    sleeve = tube([shoulder, ((shoulder[0] + wrist[0]) / 2, SHOULDER - ARM / 2, 0),
                   (wrist[0], wrist[1] + 0.25, 0)], [0.2, 0.17, 0.15], look.shirt, sides=8, smooth=False)
    cap = sphere(0.21, look.shirt, sides=8, rings=4).at(*shoulder)
    if look.gloves:
        fist = sphere(0.27, look.gloves, sides=10, rings=6).scaled(1, 1.05, 1.25).at(wrist[0], wrist[1], -0.05)
        cuff = cylinder(0.19, 0.16, "#f2f2f2", sides=8).at(wrist[0], wrist[1] + 0.2, 0)
        fist = fist + cuff
    else:
        fist = sphere(0.15, SKIN, sides=8, rings=4).at(*wrist)
    return (sleeve + cap + fist).bone("arm_" + ("l" if side < 0 else "r"))


def body(look, extras=()):
    """The whole figure as one mesh whose faces name their bones. extras: meshes already tied to bones."""
    return join([leg(-1, look), leg(1, look), torso(look), head(look), arm(-1, look), arm(1, look), *extras])


def build(name, mesh, clips):
    """A skeleton carrying the mesh, with its clips, ready to export."""
    skeleton = rig.armature(name, BONES)
    node = to_object(name + "_body", mesh.smooth(False), parent=skeleton)
    modifier = node.modifiers.new("rig", "ARMATURE")
    modifier.object = skeleton
    rig.pose_clips(skeleton, clips)
    bpy.context.view_layer.update()
    return skeleton

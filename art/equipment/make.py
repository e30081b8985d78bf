"""The shooter's equipment: the arm in its sleeve and glove, the first bow, its arrow and the crosshair.

The arm's root stands at the eye and looks where it looks. The bow is made upright, grip at its origin,
shooting along +z; its template turns it back from the way the rig mounts a bow. The arrow is made along
+z about its middle. Colours with an alpha below 1 are less metallic (Materials/Equipment/Gear).
"""

from math import cos, exp, pi, sin, tau

from mathutils import Matrix, Vector

import kit
from kit import box, export_model, lathe, sphere, to_object, tube
from kit.mesh import rotation

from . import rig

GEAR = "Equipment/Gear"
CLOTH = "Equipment/Cloth"
BOW = "Bow_100"
ARROW = "Arrow_100"
CROSSHAIR = "Crosshair_100"

# The bow, in its own upright frame, is drawn at full size and made this much smaller, with the hand
# that holds it. The string rests this far behind the grip and is drawn this far.
BOW_SCALE = 0.72
NOCK = Vector((0, 0.13, -0.56))
DRAW = 1.55
RISER_END = 0.6
LIMB = 0.74
ARROW_LENGTH = 1.9

# Where the hand holds the grip, from the eye, and how far the bow's top leans right.
GRIP = Vector((0.3, -0.98, 2.3))
CANT = -12
SHOULDER = Vector((-0.55, -1.42, 0.05))

# The rig mounts a bow turned so; the bow's template turns it back.
MOUNT_TURN = (0, -90, -90)


def swap_x_and_z(mesh_value):
    return mesh_value.transformed(Matrix(((0, 0, 1, 0), (0, 1, 0, 0), (1, 0, 0, 0), (0, 0, 0, 1))))


def side_outline(back, front, width, colour, bevel=0.012):
    """A slab across x whose side (z against y) runs up the back edge and down the front one."""
    outline = [(z, y) for y, z in back] + [(z, y) for y, z in reversed(front)]
    return swap_x_and_z(kit.extrude(outline, width, colour, bevel))


# The bow.

def limb_centre(s, sign):
    y = RISER_END + LIMB * s
    z = 0.03 - 0.30 * s ** 1.6 + 0.2 * max(0.0, (s - 0.7) / 0.3) ** 2
    return Vector((0, sign * y, z))


def tip(sign):
    return limb_centre(1, sign)


def riser():
    walnut, maple, leather = "#7b4325e6", "#d8a563e6", "#3a2a22f0"
    lower = side_outline([(-0.64, -0.05), (-0.36, -0.07), (-0.2, -0.17), (-0.02, -0.15), (0.07, -0.06)],
                         [(-0.64, 0.06), (-0.36, 0.08), (-0.2, 0.07), (-0.02, 0.08), (0.07, 0.09)],
                         0.1, walnut)
    upper = side_outline([(0.07, -0.06), (0.3, -0.05), (0.5, -0.045), (0.64, -0.04)],
                         [(0.07, 0.12), (0.3, 0.14), (0.5, 0.1), (0.64, 0.06)], 0.085, walnut).at(x=0.052)
    stripe = side_outline([(0.12, 0.09), (0.3, 0.11), (0.5, 0.08), (0.6, 0.055)],
                          [(0.12, 0.125), (0.3, 0.145), (0.5, 0.105), (0.6, 0.065)], 0.088, maple,
                          0.004).at(x=0.052)
    grip = tube([(0, -0.33, -0.045), (0, -0.2, -0.075), (0, -0.05, -0.065), (0, 0.03, -0.035)],
                [(0.062, 0.11), (0.066, 0.115), (0.064, 0.11), (0.06, 0.09)], leather, sides=10)
    rest = box((0.05, 0.025, 0.09), "#c9c2b4ff", 0.008).at(0.005, 0.095, 0.03)
    caps = join(box((0.11, 0.05, 0.14), "#2b2b30ff", 0.015).at(0, sign * 0.62, 0.01) for sign in (1, -1))
    return lower + upper + stripe + grip + rest + caps


def limb(sign):
    steps = [i / 10 for i in range(11)]
    path = [limb_centre(s, sign) for s in steps]
    radii = [(0.055 - 0.03 * s, 0.022 - 0.008 * s) for s in steps]
    wood = tube(path, radii, "#e3b778e6", sides=8, smooth=True)
    # The laminate's dark face towards the archer, a coloured tip at the end.
    wood = wood.graded(lambda p, c: kit.mix("#e3b778", "#2a2024", min(1, max(0, (abs(p.y) - 1.1) * 6)))
                       if abs(p.y) > 1.1 else c)
    end = sphere(0.03, "#c23a2bff", sides=8, rings=4).at(*path[-1])
    return wood + end


def string_part(start, end):
    return tube([start, end], 0.011, "#f3ecd8d0", sides=5, smooth=True)


def bow_weights(point):
    point = point / BOW_SCALE
    if abs(point.y) <= RISER_END and abs(point.z - NOCK.z) > 0.1:
        return {"grip": 1}
    if abs(point.z - NOCK.z) < 0.12 and abs(point.y - NOCK.y) < 0.12:
        return {"nock": 1}
    if abs(point.y) > RISER_END * 0.98 and point.z > NOCK.z + 0.12:
        side = "top" if point.y > 0 else "bottom"
        s = (abs(point.y) - RISER_END) / LIMB
        outer = min(1, max(0, (s - 0.3) / 0.4))
        outer = outer * outer * (3 - 2 * outer)
        return {f"{side}1": 1 - outer, f"{side}2": outer}
    # The string: its ends follow the tips, its middle the nock.
    side = "top" if point.y > NOCK.y else "bottom"
    return {f"{side}2": 1}


def bow_pose(draw, bend=1.0, shiver=0.0):
    """The bow drawn by `draw` (0 at rest, 1 full), its limbs bent by `bend` of what the draw asks."""
    inner, outer = 13 * draw * bend, 12 * draw * bend
    return {"top1": {"turn": (-inner - shiver, 0, 0)}, "top2": {"turn": (-outer - shiver * 1.4, 0, 0)},
            "bottom1": {"turn": (inner + shiver, 0, 0)}, "bottom2": {"turn": (outer + shiver * 1.4, 0, 0)},
            "nock": {"shift": (0, 0, -DRAW * BOW_SCALE * draw)}}


def eased(t):
    return 1 - (1 - t) ** 3


def bow_clips():
    pull = [(0.6 * i / 12, bow_pose(eased(i / 12))) for i in range(13)]
    shake = [(i * 0.1, bow_pose(1 + 0.012 * sin(i * 1.7), shiver=0.25 * sin(i * 2.3))) for i in range(11)]
    shake[-1] = (1.0, bow_pose(1))
    shake[0] = (0, bow_pose(1))
    shoot = [(0, bow_pose(1)), (0.04, bow_pose(-0.06, 1.0)), (0.06, bow_pose(-0.1, 1.0))]
    for i in range(1, 16):
        t = 0.06 + i * 0.03
        decay = exp(-i / 4.5)
        shoot.append((t, bow_pose(-0.08 * decay * cos(i * 1.9), shiver=2.4 * decay * sin(i * 2.6))))
    shoot.append((0.6, bow_pose(0)))
    idle = [(0, bow_pose(0)), (1, bow_pose(0))]
    return {"idle": idle, "pull": pull, "shake": shake, "shoot": shoot}


def bow():
    top, bottom = tip(1), tip(-1)
    bones = [("grip", (0, -0.2, 0), (0, 0.2, 0), None),
             ("top1", limb_centre(0, 1), limb_centre(0.5, 1), "grip"),
             ("top2", limb_centre(0.5, 1), top, "top1"),
             # The lower bones point up, from where they turn, as the upper ones do.
             ("bottom1", limb_centre(0, -1), limb_centre(0, -1) + Vector((0, 0.3, 0)), "grip"),
             ("bottom2", limb_centre(0.5, -1), limb_centre(0.5, -1) + Vector((0, 0.3, 0)), "bottom1"),
             ("nock", NOCK, NOCK + Vector((0, 0, -0.25)), "grip")]
    bones = [(name, Vector(head) * BOW_SCALE, Vector(tail) * BOW_SCALE, parent) for name, head, tail, parent in bones]
    skeleton = rig.armature("skeleton", bones)
    upper, lower = limb(1), limb(-1)
    serving = tube([NOCK + Vector((0, -0.07, 0)), NOCK + Vector((0, 0.07, 0))], 0.016, "#b8322ad0", sides=6)
    nock_point = NOCK + Vector((0, 0, 0.001))
    body = riser() + upper + lower
    strings = string_part(top, nock_point) + string_part(bottom, nock_point) + serving
    rig.skin("bow", (body.smooth(False) + strings).scaled(BOW_SCALE), skeleton, bow_weights, GEAR)
    mount = to_object("arrow_mount", position=NOCK * BOW_SCALE + Vector((0, 0, ARROW_LENGTH / 2)))
    rig.attach(mount, skeleton, "nock")
    rig.pose_clips(skeleton, bow_clips())
    export_model(f"Models/Equipment/{BOW}", skeleton, **rig.export_options())
    from .bows import dress_bow  # the family builds on this module

    dress_bow(BOW, {"_Gloss": 0.55, "_Metallic": 1, "_RimColor": "#fff4e060"})


# The arm.

def mount_matrix():
    return Matrix.Translation(GRIP) @ rotation(z=CANT)


def glove():
    """A gloved left fist round the grip, in the bow's frame."""
    leather, seam = "#4a3326", "#2c1e17"
    fingers = join(
        tube([Vector((0.09 * cos(a), y, -0.1 + 0.095 * sin(a))) for a in (-2.7, -1.8, -0.9, 0.0, 0.9, 1.7)],
             [0.03, 0.037, 0.039, 0.039, 0.036, 0.03], leather, sides=8) for y in (-0.06, -0.135, -0.21, -0.28))
    palm = box((0.13, 0.3, 0.2), leather, 0.05).at(-0.09, -0.16, -0.17).turned(z=4)
    back = box((0.1, 0.32, 0.16), shade(leather, 0.9), 0.045).at(-0.02, -0.17, -0.22)
    thumb = tube([(-0.08, -0.02, -0.18), (-0.07, 0.03, -0.07), (-0.05, 0.045, 0.03), (-0.04, 0.04, 0.08)],
                 [0.045, 0.043, 0.038, 0.032], leather, sides=8)
    knuckle_seam = tube([(0.1 * cos(a), -0.3, -0.1 + 0.1 * sin(a)) for a in (-1.9, -1.0, 0.0)], 0.012, seam,
                        sides=5)
    strap = tube([(-0.13, -0.36, -0.25), (-0.02, -0.38, -0.31), (0.06, -0.37, -0.24)], 0.03, "#8c5a34", 6)
    return (fingers + palm + back + thumb + knuckle_seam + strap).smooth(True)


def shade(colour, factor):
    return kit.shade(colour, factor)


def sleeve(hand):
    """From the shoulder to the wrist, in the eye's frame, made around the shoulder."""
    wrist = hand @ (Vector((-0.07, -0.2, -0.36)) * BOW_SCALE)
    elbow = SHOULDER.lerp(wrist, 0.52) + Vector((-0.06, -0.12, 0))
    cloth, cuff = "#2f5d62", "#e0b456"
    path = [SHOULDER + Vector((0, -0.1, -0.35)), SHOULDER, elbow, wrist.lerp(elbow, 0.18), wrist]
    arm = tube(path, [(0.3, 0.27), (0.28, 0.25), (0.21, 0.2), (0.17, 0.16), (0.16, 0.15)], cloth, sides=12,
               smooth=True)
    along = (wrist - elbow).normalized()
    band = tube([wrist - along * 0.06, wrist + along * 0.03], 0.175, cuff, sides=12, smooth=True)
    seam = tube([SHOULDER.lerp(elbow, t) + Vector((0, 0.2, 0)) for t in (0.2, 0.6, 1.0)], 0.02,
                shade(cloth, 0.75), sides=5)
    wrist_glove = tube([wrist, wrist + along * 0.14], [0.145, 0.12], "#4a3326", sides=12, smooth=True)
    return arm + band + seam + wrist_glove


def arm_clips():
    def pose(turn=(0, 0, 0), shift=(0, 0, 0)):
        return {"turn": turn, "shift": shift}

    drawn = pose((-1.5, 1.2, 0), (0, 0.04, 0.06))
    idle = [(i * 0.5, pose((0.35 * sin(i * pi / 3), 0.25 * sin(i * pi / 6), 0))) for i in range(13)]
    pull = [(0.6 * i / 10, pose((-1.5 * eased(i / 10), 1.2 * eased(i / 10), 0),
                                (0, 0.04 * eased(i / 10), 0.06 * eased(i / 10)))) for i in range(11)]
    shake = [(i * 0.1, pose((-1.5 + 0.12 * sin(i * 2.1), 1.2 + 0.1 * sin(i * 1.3), 0), (0, 0.04, 0.06)))
             for i in range(11)]
    shake[0], shake[-1] = (0, drawn), (1.0, drawn)
    shoot = [(0, drawn), (0.05, pose((1.2, 0.4, 0), (0, -0.02, 0.14))), (0.15, pose((0.6, -0.3, 0), (0, 0, 0.06))),
             (0.3, pose((-0.2, 0.1, 0), (0, 0, 0.01))), (0.5, pose())]
    return {"idle": idle, "pull": pull, "shake": shake, "shoot": shoot}


def arm():
    hand = mount_matrix()
    shoulder = to_object("shoulder", position=SHOULDER)
    to_object("sleeve", sleeve(hand).at(*-SHOULDER), CLOTH, parent=shoulder)
    to_object("glove", glove().scaled(BOW_SCALE).transformed(Matrix.Translation(-SHOULDER) @ hand), CLOTH, parent=shoulder)
    to_object("weapon_mount", parent=shoulder, position=GRIP - SHOULDER, rotation=(0, 0, CANT))
    rig.node_clips(shoulder, arm_clips())
    export_model("Models/Equipment/Arm", shoulder, **rig.export_options())


# The arrow.

def arrow_body():
    # Seen from the arrow's camera, some metres behind and almost end on, the arrow is its nock, its vanes
    # and a rim of shaft: they are bolder and brighter than a real arrow's so that it reads in flight, and
    # the shaft is a deep blue, for a pale one melts into its white trail and the sand.
    half = ARROW_LENGTH / 2
    shaft = tube([(0, 0, -half + 0.05), (0, 0, half - 0.2)], 0.024, "#2456a0e6", sides=6, caps=False)
    crest = tube([(0, 0, -half + 0.36), (0, 0, -half + 0.54)], 0.027, "#fffdf6ff", sides=6, caps=False)
    # Lathes stand on y; these are laid along z.
    head = lathe([(0, -half), (0.07, 0.17 - half), (0.042, 0.2 - half), (0.036, 0.26 - half), (0, 0.26 - half)],
                 "#e4e9ee", sides=6).turned(x=-90)
    nock = lathe([(0, -half), (0.05, -half), (0.05, 0.08 - half), (0.032, 0.1 - half)], "#ffb22eff",
                 6).turned(x=90)
    # Tall but short, for from behind only their height shows, and from the side the bow's outline should.
    vane = kit.polygon([(0, 0.03, -half + 0.08), (0, 0.18, -half + 0.12), (0, 0.17, -half + 0.22),
                        (0, 0.03, -half + 0.3)])
    vanes = join((vane.at(x=-0.004) + vane.flipped().at(x=0.004)).painted(colour).turned(z=angle)
                 for angle, colour in ((0, "#ff4a0aff"), (120, "#fffdf6ff"), (240, "#ff4a0aff")))
    return shaft + crest + head + nock + vanes


def arrow_clips():
    spin = [(i * 0.25, {"turn": (0, 0, -90 * i)}) for i in range(5)]
    hit = [(0, {})]
    for i in range(1, 13):
        decay = exp(-i / 3.5)
        hit.append((i * 0.04, {"turn": (4.5 * decay * sin(i * 2.2), 3 * decay * cos(i * 2.2), 0)}))
    hit.append((0.56, {}))
    return {"Arrow_Rotate": spin, "Hit": hit}


def arrow():
    half = ARROW_LENGTH / 2
    # The shape turns about the head, so that a stuck arrow quivers about the point in the target.
    shape = to_object("shape", position=(0, 0, half))
    to_object("body", arrow_body().at(z=-half), GEAR, parent=shape)
    nodes = [to_object(name, position=(0, 0, z)) for name, z in (("head", half), ("tail", -half), ("center", 0))]
    rig.node_clips(shape, arrow_clips())
    export_model(f"Models/Equipment/{ARROW}", shape, *nodes, **rig.export_options())


def arrow_shadow(name):
    """What an arrow's template adds for its shadow: a caster that only the shadow's light camera sees, on the
    spinning shape, and the projector, which stays off until the arrow is on the string and then flies beside
    it, looking straight down."""
    # A shadow softened over the texels of its texture would lose a shaft as thin as the arrow's, so the
    # caster is the arrow thickened.
    caster = {"name": "shadow_caster", "layer": "ShadowCaster", "scale": [2.5, 2.5, 1], "components": {"MeshRenderer": {
        "mesh": f"Models/Equipment/{name}#body", "material": "Materials/Shadow/ArrowCaster"}}}
    projector = {"name": "shadow", "active": False, "position": [0, 1.5, 0], "rotation": [90, 0, 0],
                 "components": {"Projector": {}, "ShadowProjector": {
                     "shadowReplaceShader": "Shaders/KilnEffects/ShadowCaster",
                     "CasterTarget": ["../shape/shadow_caster"], "m_target": "..", "boundsOffset": 2}}}
    return {"shape": {"children": [caster]}}, [projector]


# The crosshair: a ring and ticks, made to be seen from either side.

def annulus(inner, outer, colour, sides=40):
    ring = [(cos(tau * i / sides), sin(tau * i / sides)) for i in range(sides)]
    return join(kit.polygon([(inner * x0, inner * y0, 0), (outer * x0, outer * y0, 0), (outer * x1, outer * y1, 0),
                             (inner * x1, inner * y1, 0)], colour, facing=(0, 0, -1))
                for (x0, y0), (x1, y1) in zip(ring, ring[1:] + ring[:1]))


def flat_box(width, height, colour):
    return kit.polygon([(-width / 2, -height / 2, 0), (width / 2, -height / 2, 0), (width / 2, height / 2, 0),
                        (-width / 2, height / 2, 0)], colour, facing=(0, 0, -1))


def reticle(colour, edge):
    """A light figure on a dark edge, on both faces, so that it reads over sky and ground alike."""
    def figure(grow, paint):
        ring = annulus(0.465 - grow, 0.535 + grow, paint)
        ticks = join(flat_box(0.06 + 2 * grow, 0.2 + 2 * grow, paint).at(0, 0.74, 0).turned(z=90 * i)
                     for i in range(4))
        return ring + ticks + annulus(0, 0.035 + grow, paint, 16)

    # Each face a little apart from its back, for Blender keeps only one of two faces on the same corners.
    front, edge_front = figure(0, colour), figure(0.028, edge)
    return (edge_front.at(z=-0.002) + edge_front.flipped().at(z=0.002) +
            front.at(z=-0.006) + front.flipped().at(z=0.006))


def crosshair():
    ring = to_object("ring", reticle("#ffffff", "#1b2430"), "Equipment/Reticle")
    hot = to_object("hot", reticle("#ff4a3d", "#3a0d0a"), "Equipment/Reticle")
    export_model(f"Models/Equipment/{CROSSHAIR}", ring, hot)


def join(meshes):
    return kit.join(list(meshes))


ASSETS = {"arm": arm, "bow": bow, "arrow": arrow, "crosshair": crosshair}


def _family():
    """The other bows of the shop and their arrows, which build on the first bow's frame above."""
    from . import bows

    return bows.ASSETS


ASSETS.update(_family())

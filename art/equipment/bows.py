"""The bows of the shop after the first, and the arrows that come with three of them.

They grow in worth from a plain wooden longbow to a winged bow of gold. Every bow shares the first
bow's frame and rig (grip at the origin, string resting at NOCK, bones grip, top1, top2, bottom1,
bottom2 and nock, the node arrow_mount on the string), so that the arm holds each of them the same way
and the arrow sits on each string; what changes is the outline, the colours and how far the limbs bend.

Each bow's faces all wear one material, in three variants, one for each tier of device:
"Prefabs/Bow/Bow_<id>/Bow_<id>_<variant>"; the first bow is dressed so too. A colour's alpha says how
metallic it is.
"""

from dataclasses import dataclass, field
from math import cos, exp, sin
from typing import Callable

from mathutils import Vector

import kit
from kit import box, export_model, lathe, sphere, to_object, torus, tube
from kit.content import write_json

from . import rig
from .make import ARROW_LENGTH, BOW_SCALE, DRAW, GEAR, NOCK, arrow_clips, arrow_shadow, eased, join, side_outline

VARIANTS = {"PBR": "Equipment/PBR", "MOBILESPEC": "Equipment/MobileSpec", "MOBILEDIFF": "Equipment/MobileDiffuse"}


@dataclass
class Design:
    """What makes one bow itself. Lengths are in the bow's frame before BOW_SCALE."""
    id: int
    riser_end: float
    limb: float
    curve: Callable[[float], float]  # the limb's middle, as z against s from 0 at the riser to 1 at the tip
    width: tuple  # the limb across (x) at the riser and at the tip
    depth: tuple  # and front to back (z)
    limb_colour: Callable  # (point, s, depth) -> colour; depth is ahead of the limb's middle
    riser: Callable
    tip: Callable  # (design, sign) -> the mesh at the end of a limb
    string: str = "#f3ecd8d0"
    serving: str = "#b8322ad0"
    bend: tuple = (13, 12)  # the inner and outer limb's turn, in degrees, at full draw
    limb_sides: int = 8
    extras: Callable = lambda design: kit.Mesh()
    string_end: Callable = None  # (design, sign) -> where the string leaves a limb; the tip by default
    material: dict = field(default_factory=dict)

    @property
    def name(self):
        return f"Bow_{self.id}"

    def centre(self, s, sign):
        return Vector((0, sign * (self.riser_end + self.limb * s), self.curve(s)))

    def tip_point(self, sign):
        return self.string_end(self, sign) if self.string_end else self.centre(1, sign)


# The limbs, the string and the rig, the same for every bow.

def limb(design, sign, steps=12):
    s_values = [i / steps for i in range(steps + 1)]
    path = [design.centre(s, sign) for s in s_values]
    radii = [(design.width[0] + (design.width[1] - design.width[0]) * s,
              design.depth[0] + (design.depth[1] - design.depth[0]) * s) for s in s_values]
    body = tube(path, radii, "#ffffff", sides=design.limb_sides, smooth=design.limb_sides > 4)

    def colour(point, _):
        s = min(1, max(0, (abs(point.y) - design.riser_end) / design.limb))
        return design.limb_colour(point, s, point.z - design.curve(s))

    return body.graded(colour)


def string(design):
    nock = NOCK + Vector((0, 0, 0.001))
    parts = [tube([design.tip_point(sign), nock], 0.011, design.string, sides=5, smooth=True) for sign in (1, -1)]
    serving = tube([NOCK + Vector((0, -0.07, 0)), NOCK + Vector((0, 0.07, 0))], 0.016, design.serving, sides=6)
    return parts[0] + parts[1] + serving


def weights_of(design):
    def weights(point):
        point = point / BOW_SCALE
        if abs(point.z - NOCK.z) < 0.12 and abs(point.y - NOCK.y) < 0.12:
            return {"nock": 1}
        if abs(point.y) <= design.riser_end:
            return {"grip": 1}
        side = "top" if point.y > 0 else "bottom"
        s = (abs(point.y) - design.riser_end) / design.limb
        outer = min(1, max(0, (s - 0.3) / 0.4))
        outer = outer * outer * (3 - 2 * outer)
        return {f"{side}1": 1 - outer, f"{side}2": outer}

    return weights


def pose(design, draw, shiver=0.0):
    inner, outer = design.bend[0] * draw, design.bend[1] * draw
    return {"top1": {"turn": (-inner - shiver, 0, 0)}, "top2": {"turn": (-outer - shiver * 1.4, 0, 0)},
            "bottom1": {"turn": (inner + shiver, 0, 0)}, "bottom2": {"turn": (outer + shiver * 1.4, 0, 0)},
            "nock": {"shift": (0, 0, -DRAW * BOW_SCALE * draw)}}


def clips(design):
    """The first bow's clips, with this bow's bend: a stiffer bow shivers less."""
    stiffness = 13 / max(design.bend[0], 1)
    drawn = [(0.6 * i / 12, pose(design, eased(i / 12))) for i in range(13)]
    shake = [(i * 0.1, pose(design, 1 + 0.012 * sin(i * 1.7), 0.25 * sin(i * 2.3) / stiffness)) for i in range(11)]
    shake[0], shake[-1] = (0, pose(design, 1)), (1.0, pose(design, 1))
    shoot = [(0, pose(design, 1)), (0.04, pose(design, -0.06)), (0.06, pose(design, -0.1))]
    for i in range(1, 16):
        decay = exp(-i / 4.5)
        shoot.append((0.06 + i * 0.03, pose(design, -0.08 * decay * cos(i * 1.9),
                                            2.4 * decay * sin(i * 2.6) / stiffness)))
    shoot.append((0.6, pose(design, 0)))
    return {"idle": [(0, pose(design, 0)), (1, pose(design, 0))], "pull": drawn, "shake": shake, "shoot": shoot}


def build(design):
    top, bottom = design.centre(1, 1), design.centre(1, -1)
    bones = [("grip", (0, -0.2, 0), (0, 0.2, 0), None),
             ("top1", design.centre(0, 1), design.centre(0.5, 1), "grip"),
             ("top2", design.centre(0.5, 1), top, "top1"),
             ("bottom1", design.centre(0, -1), design.centre(0, -1) + Vector((0, 0.3, 0)), "grip"),
             ("bottom2", design.centre(0.5, -1), design.centre(0.5, -1) + Vector((0, 0.3, 0)), "bottom1"),
             ("nock", NOCK, NOCK + Vector((0, 0, -0.25)), "grip")]
    bones = [(name, Vector(head) * BOW_SCALE, Vector(tail) * BOW_SCALE, parent) for name, head, tail, parent in bones]
    skeleton = rig.armature("skeleton", bones)
    body = design.riser(design) + limb(design, 1) + limb(design, -1) + design.extras(design)
    body = body + design.tip(design, 1) + design.tip(design, -1)
    rig.skin("bow", (body.smooth(False) + string(design)).scaled(BOW_SCALE), skeleton, weights_of(design), GEAR)
    mount = to_object("arrow_mount", position=NOCK * BOW_SCALE + Vector((0, 0, ARROW_LENGTH / 2)))
    rig.attach(mount, skeleton, "nock")
    rig.pose_clips(skeleton, clips(design))
    export_model(f"Models/Equipment/{design.name}", skeleton, **rig.export_options())
    dress_bow(design.name, design.material)


def dress_bow(name, values):
    """The bow's template and its material in each variant."""
    write_materials(f"Prefabs/Bow/{name}/{name}", values)
    write_json(f"Prefabs/Bow/{name}/{name}.json", bow_template(name))


def write_materials(base, values):
    for variant, shader in VARIANTS.items():
        write_json(f"{base}_{variant}.mat.json", {"shader": shader, "values": values})


def bow_template(name):
    """The rig mounts a bow turned; the template turns it back, and wears the tier's material. The shop finds
    the clips through the bow's `Bow`."""
    return {"name": name, "rotation": [0, -90, -90], "components": {"Bow": {}}, "children": [{
        "name": "anim_node", "model": f"Models/Equipment/{name}", "rotation": [-90, 0, 90],
        "components": {
            "Animation": {"clips": {"idle": {"wrap": "Loop"}, "pull": {"wrap": "ClampForever"},
                                    "shake": {"wrap": "Loop"}}},
            "RendererGather": {"Fit_Renderer": "skeleton/bow"}},
        "overrides": {"skeleton/bow": {"components": {
            "SkinnedMeshRenderer": {"material": f"Prefabs/Bow/{name}/{name}_PBR"}}}}}]}


def shine(gloss, metallic, rim="#fff4e060", emission="#000000"):
    return {"_Gloss": gloss, "_Metallic": metallic, "_RimColor": rim, "_Emission": emission}


# Pieces that several bows share.

def grip_wrap(colour, top=0.16, bottom=-0.3, radius=0.062, rings=0):
    """Leather round the handle, with raised cord rings when asked."""
    path = [(0, bottom, -0.045), (0, (bottom + top) / 2 - 0.05, -0.07), (0, top - 0.08, -0.06), (0, top, -0.035)]
    wrap = tube(path, [(radius, radius * 1.7)] * 2 + [(radius * 0.96, radius * 1.65), (radius * 0.9, radius * 1.4)],
                colour, sides=10)
    cords = join(torus(radius * 1.02, 0.008, kit.shade(colour, 0.7), sides=10, rings=3).scaled(1, 1, 1.7)
                 .at(0, bottom + (top - bottom) * (i + 0.5) / rings, -0.058) for i in range(rings))
    return wrap + cords


def arrow_shelf(colour="#c9c2b4ff", y=0.095, z=0.03):
    return box((0.05, 0.025, 0.09), colour, 0.008).at(0.005, y, z)


def cone_tip(colour, length=0.1, radius=0.028):
    def tip(design, sign):
        end = design.centre(1, sign)
        along = (end - design.centre(0.95, sign)).normalized()
        cone = lathe([(0, 0), (radius, 0.0), (radius * 0.7, length * 0.6), (0, length)], colour, sides=8)
        return cone.transformed(along.to_track_quat("Y", "Z").to_matrix().to_4x4()).at(*(end - along * 0.02))
    return tip


def ball_tip(colour, radius=0.03):
    return lambda design, sign: sphere(radius, colour, sides=8, rings=4).at(*design.centre(1, sign))


def bands(design, colour, at=(0.02,), width=0.025):
    """Rings round both limbs at these fractions of their length."""
    rings = []
    for sign in (1, -1):
        for s in at:
            centre = design.centre(s, sign)
            size = (design.width[0] + (design.width[1] - design.width[0]) * s + 0.008,
                    design.depth[0] + (design.depth[1] - design.depth[0]) * s + 0.008)
            rings.append(tube([centre - Vector((0, width / 2, 0)), centre + Vector((0, width / 2, 0))], size, colour,
                              sides=design.limb_sides))
    return join(rings)


# 200: a plain longbow of one stave, pale sapwood ahead and red heartwood behind.

def longbow_riser(design):
    handle = tube([(0, -0.3, -0.01), (0, 0, -0.02), (0, 0.3, -0.01)], [(0.058, 0.05), (0.06, 0.055), (0.058, 0.05)],
                  "#b8672ae0", sides=8)
    return handle + grip_wrap("#5b4a2fef", top=0.13, bottom=-0.22, radius=0.064, rings=3) + arrow_shelf("#e0d3b3ff",
                                                                                                        0.14, 0.04)


def yew(point, s, depth):
    return "#e8d3a0e0" if depth > 0 else (*kit.mix("#b8672a", "#9c4f20", s)[:3], 0.88)


# 300: a flatbow glued up of maple, walnut and ash, wide limbs and a striped riser.

LAMINATIONS = ("#d8a563e6", "#4e2e1ce6", "#efe2c4e6", "#4e2e1ce6")


def laminate_riser(design):
    back = [(-0.5, -0.05), (-0.3, -0.06), (-0.15, -0.16), (0.0, -0.15), (0.1, -0.06), (0.5, -0.04)]
    front = [(-0.5, 0.05), (-0.3, 0.07), (-0.15, 0.07), (0.0, 0.07), (0.1, 0.12), (0.5, 0.05)]
    # The glue lines run front to back, as they do in a glued-up block, and show from the side.
    riser = side_outline(back, front, 0.11, "#ffffff", 0.006).graded(
        lambda p, _: LAMINATIONS[int((p.z + 1) / 0.035) % len(LAMINATIONS)])
    return riser + arrow_shelf("#2b2420ff", 0.12, 0.04)


def laminate(point, s, depth):
    """A pale back, a dark core and a pale belly, one over the other from the front."""
    if depth > 0.004:
        return "#efe2c4e6"
    return "#4e2e1ce6" if depth > -0.004 else "#d8a563e6"


# 400: a short horse bow, black lacquer and red, with stiff ears that curl ahead.

def horse_riser(design):
    handle = tube([(0, -0.26, -0.02), (0, -0.1, -0.05), (0, 0.1, -0.05), (0, 0.26, -0.02)],
                  [(0.055, 0.07), (0.06, 0.085), (0.06, 0.085), (0.055, 0.07)], "#1c1414e8", sides=10)
    plates = join(box((0.125, 0.07, 0.03), "#efe5ccff", 0.01).at(0, sign * 0.24, 0.02) for sign in (1, -1))
    return handle + grip_wrap("#8f1f1ce8", top=0.1, bottom=-0.22, radius=0.06, rings=2) + plates


def lacquer(point, s, depth):
    if s > 0.62:
        return "#efe5ccf0"  # the horn ears
    return "#a3231df0" if depth > 0 else "#1c1414f0"


def horse_extras(design):
    bridges = join(box((0.07, 0.05, 0.05), "#efe5ccff", 0.012).at(*design.centre(0.62, sign)) for sign in (1, -1))
    return bridges + bands(design, "#e0b456ff", at=(0.6,), width=0.03)


# 500: a target recurve, a blue metal riser with a window, black limbs, and a short stabiliser.

def target_riser(design):
    back = [(-0.6, -0.05), (-0.36, -0.07), (-0.2, -0.17), (-0.02, -0.15), (0.07, -0.06), (0.62, -0.05)]
    front = [(-0.6, 0.07), (-0.36, 0.1), (-0.2, 0.08), (-0.02, 0.09), (0.07, 0.2), (0.3, 0.2), (0.62, 0.08)]
    frame = side_outline(back, front, 0.09, "#2a62c4ff", 0.01)
    window = side_outline([(0.12, 0.0), (0.5, 0.0)], [(0.12, 0.14), (0.5, 0.1)], 0.094, "#12161cff", 0.004)
    pockets = join(box((0.12, 0.1, 0.12), "#1a1c22ff", 0.015).at(0, sign * 0.6, 0.01) for sign in (1, -1))
    grip = grip_wrap("#222228f0", top=0.04, bottom=-0.32, radius=0.06)
    rod = tube([(0, -0.42, 0.06), (0, -0.48, 0.3), (0, -0.52, 0.52)], 0.022, "#18181cff", sides=8)
    weight = tube([(0, -0.515, 0.5), (0, -0.53, 0.6)], 0.04, "#c7ccd2ff", sides=10)
    return frame + window + pockets + grip + rod + weight + arrow_shelf("#e8e8e8ff", 0.095, 0.06)


def carbon(point, s, depth):
    if s > 0.93:
        return "#f4f1e8ff"
    return "#26282ee0" if depth > 0 else "#3a3d44e0"


# 600 and 700: compounds, short stiff limbs and a cam at each end that the string runs round.

def cam_point(design, sign):
    return design.centre(1, sign) + Vector((0, sign * 0.02, -0.09))


def cams(colour, wheel, size):
    def tip(design, sign):
        centre = design.centre(1, sign) + Vector((0, sign * 0.02, 0))
        disc = kit.cylinder(size, 0.035, colour, sides=16).turned(z=90).at(*centre)
        hub = kit.cylinder(size * 0.35, 0.05, wheel, sides=10).turned(z=90).at(*centre)
        rim = torus(size, 0.012, wheel, sides=16, rings=4).turned(z=90).at(*centre)
        fork = box((0.09, 0.08, 0.05), colour, 0.01).at(*(design.centre(0.9, sign)))
        return disc + hub + rim + fork
    return tip


def compound_extras(cable):
    def extras(design):
        ends = [cam_point(design, sign) + Vector((0.04, 0, 0.05)) for sign in (1, -1)]
        cables = tube([ends[0], Vector((0.08, 0, -0.22)), ends[1]], 0.008, cable, sides=4)
        guard = tube([(0.02, -0.12, -0.08), (0.06, -0.12, -0.2), (0.09, -0.12, -0.24)], 0.014, "#1b1b1fff", sides=6)
        return cables + guard
    return extras


def compound_riser(colour, accent, grip):
    def riser(design):
        back = [(-0.62, -0.08), (-0.36, -0.12), (-0.2, -0.2), (-0.02, -0.18), (0.07, -0.08), (0.62, -0.08)]
        front = [(-0.62, 0.08), (-0.4, 0.22), (-0.2, 0.14), (-0.02, 0.14), (0.12, 0.26), (0.4, 0.22), (0.62, 0.08)]
        frame = side_outline(back, front, 0.085, colour, 0.012)
        holes = join(kit.cylinder(0.045, 0.09, "#101114ff", sides=6).turned(z=90).at(0, y, z)
                     for y, z in ((0.22, 0.1), (0.4, 0.08), (-0.42, 0.08)))
        pockets = join(box((0.13, 0.12, 0.14), accent, 0.015).at(0, sign * 0.6, 0.0) for sign in (1, -1))
        return frame + holes + pockets + grip_wrap(grip, top=0.04, bottom=-0.3, radius=0.06) + arrow_shelf(accent)
    return riser


def camo(point, s, depth):
    patch = sin(point.y * 23 + point.x * 40) + cos(point.z * 31 - point.y * 17)
    return "#5d6b3ae0" if patch > 0.6 else ("#3b4328e0" if patch > -0.5 else "#8a7a55e0")


def black_red(point, s, depth):
    return "#b3201be6" if (depth > 0 and 0.2 < s < 0.8) else "#18191ce0"


# 800: a recurve forged of steel, with brass rings.

def steel_riser(design):
    back = [(-0.6, -0.05), (-0.36, -0.07), (-0.2, -0.17), (-0.02, -0.15), (0.07, -0.06), (0.6, -0.05)]
    front = [(-0.6, 0.06), (-0.36, 0.1), (-0.2, 0.08), (-0.02, 0.09), (0.07, 0.14), (0.6, 0.06)]
    body = side_outline(back, front, 0.09, "#9aa3adff", 0.012)
    rings = join(torus(0.07, 0.014, "#d9a441ff", sides=10, rings=4).scaled(1, 1, 1.5).at(0, y, 0.0)
                 for y in (-0.5, 0.5, 0.28))
    return body + rings + grip_wrap("#3b2a24f0", top=0.03, bottom=-0.3, radius=0.062, rings=3) + arrow_shelf(
        "#d9a441ff")


def steel(point, s, depth):
    return "#c8cfd6ff" if depth > 0 else "#5e6670ff"


# 900: a dark metal bow of blades, inlaid with a line of cold light.

def blade_riser(design):
    back = [(-0.62, -0.06), (-0.4, -0.1), (-0.2, -0.18), (-0.02, -0.16), (0.08, -0.06), (0.62, -0.06)]
    front = [(-0.62, 0.05), (-0.45, 0.2), (-0.25, 0.08), (-0.02, 0.1), (0.15, 0.3), (0.45, 0.12), (0.62, 0.05)]
    body = side_outline(back, front, 0.08, "#2c3038ff", 0.01)
    inlay = side_outline([(-0.45, 0.14), (-0.25, 0.06)], [(-0.45, 0.17), (-0.25, 0.075)], 0.084, "#49e0ffff", 0.002)
    inlay = inlay + side_outline([(0.15, 0.22), (0.45, 0.08)], [(0.15, 0.26), (0.45, 0.1)], 0.084, "#49e0ffff", 0.002)
    fin = side_outline([(-0.5, 0.08), (-0.34, 0.12)], [(-0.5, 0.2), (-0.42, 0.42), (-0.34, 0.12)], 0.03, "#3a404aff")
    return body + inlay + fin + grip_wrap("#1b1d22f0", top=0.04, bottom=-0.3, radius=0.06, rings=4) + \
        arrow_shelf("#49e0ff")


def gunmetal(point, s, depth):
    return "#49e0ffff" if (depth > 0 and abs(point.x) < 0.008) else ("#3a404aff" if depth > 0 else "#23272eff")


def spike_tip(colour):
    """A flat blade that goes on from the limb's hooked end."""
    def tip(design, sign):
        end = design.centre(1, sign)
        along = (end - design.centre(0.96, sign)).normalized()
        blade = lathe([(0, 0), (0.05, 0.0), (0.03, 0.1), (0, 0.22)], colour, sides=4).scaled(0.35, 1, 1)
        return blade.transformed(along.to_track_quat("Y", "X").to_matrix().to_4x4()).at(*(end - along * 0.03))
    return tip


# 1000: the best: white and gold, winged, with a gem at the grip and at each end.

def royal_riser(design):
    back = [(-0.6, -0.05), (-0.36, -0.07), (-0.2, -0.17), (-0.02, -0.15), (0.07, -0.06), (0.6, -0.05)]
    front = [(-0.6, 0.06), (-0.36, 0.12), (-0.2, 0.09), (-0.02, 0.1), (0.07, 0.18), (0.6, 0.07)]
    body = side_outline(back, front, 0.09, "#f2ede0e0", 0.012)
    trim = side_outline([(0.07, 0.17), (0.6, 0.06)], [(0.07, 0.2), (0.6, 0.08)], 0.095, "#f0c24aff", 0.003)
    gem = join(sphere(0.05, "#d8213aff", sides=10, rings=6).scaled(0.6, 1, 1).at(side * 0.045, 0.32, 0.09)
               for side in (1, -1))
    rings = join(torus(0.066, 0.014, "#f0c24aff", sides=12, rings=4).scaled(1, 1, 1.6).at(0, y, -0.01)
                 for y in (-0.32, 0.05))
    back_trim = side_outline([(-0.6, -0.06), (-0.36, -0.08)], [(-0.6, -0.03), (-0.36, -0.05)], 0.095, "#f0c24aff",
                             0.003)
    return body + trim + back_trim + gem + rings + grip_wrap("#22347af0", top=0.03, bottom=-0.3, rings=2) + \
        arrow_shelf("#f0c24a")


def gold(point, s, depth):
    return "#f0c24aff" if depth > 0 else "#f7f1e2e8"


def wings(design):
    """Feathers fanned back along the outer limbs, gold at the root and white at the tip."""
    feathers = []
    for sign in (1, -1):
        for i in range(5):
            s = 0.35 + i * 0.12
            root = design.centre(s, sign)
            length = 0.16 + 0.05 * i
            reach = Vector((0, sign * length * 0.55, length))
            quill = [root, root + reach * 0.5 + Vector((0, 0, 0.03)), root + reach]
            vane = kit.polygon([quill[0] + Vector((0, -sign * 0.02, 0)), quill[1] + Vector((0, sign * 0.04, 0)),
                                quill[2], quill[1] + Vector((0, -sign * 0.035, 0))])
            # Each face a little apart from its back, for Blender keeps only one of two faces on the same corners.
            pair = vane.at(x=-0.004) + vane.flipped().at(x=0.004)
            feathers.append(pair.graded(lambda p, _, root=root: feather_colour((p - root).length)))
    return join(feathers)


def feather_colour(from_root):
    """Gold at the quill's root, white towards its end."""
    return (*kit.mix("#f0c24a", "#fbf8ef", from_root / 0.3)[:3], 0.94)


def gem_tip(design, sign):
    end = design.centre(1, sign)
    return sphere(0.04, "#3a7bf0ff", sides=8, rings=5).at(*end) + \
        torus(0.042, 0.01, "#f0c24aff", sides=10, rings=3).turned(x=90).at(*end)


def recurve(back=0.3, power=1.6, curl=0.2, start=0.7, rise=0.03):
    return lambda s: rise - back * s ** power + curl * max(0.0, (s - start) / (1 - start)) ** 2


DESIGNS = [
    Design(200, riser_end=0.3, limb=1.28, curve=lambda s: 0.01 - 0.2 * s ** 1.8, width=(0.05, 0.02),
           depth=(0.04, 0.016), limb_colour=yew, riser=longbow_riser, tip=cone_tip("#efe5ccff"),
           string="#e9dfc4d0", serving="#5b4a2fd0", bend=(10, 14), material=shine(0.35, 0.2, "#fff4e040")),
    Design(300, riser_end=0.5, limb=0.92, curve=recurve(0.26, 1.5, 0.1, 0.75), width=(0.09, 0.035),
           depth=(0.02, 0.012), limb_colour=laminate, riser=laminate_riser, tip=ball_tip("#2e2320ff", 0.03),
           limb_sides=6, bend=(12, 13), material=shine(0.45, 0.3, "#fff4e050")),
    Design(400, riser_end=0.28, limb=0.92, curve=recurve(0.36, 1.3, 0.52, 0.58, 0.0), width=(0.06, 0.028),
           depth=(0.03, 0.024), limb_colour=lacquer, riser=horse_riser, tip=cone_tip("#efe5ccff", 0.07, 0.022),
           extras=horse_extras, string="#f0e6ccd0", serving="#e0b456d0", bend=(16, 8),
           material=shine(0.7, 0.4, "#ffe8c070")),
    Design(500, riser_end=0.62, limb=0.76, curve=recurve(0.3, 1.6, 0.24, 0.68), width=(0.06, 0.024),
           depth=(0.02, 0.014), limb_colour=carbon, riser=target_riser, tip=ball_tip("#f4f1e8ff", 0.026),
           string="#f4f4f4d0", serving="#2a62c4d0", bend=(13, 12), material=shine(0.65, 0.9, "#e0f0ff60")),
    Design(600, riser_end=0.62, limb=0.5, curve=lambda s: -0.06 - 0.3 * s, width=(0.08, 0.06),
           depth=(0.04, 0.03), limb_colour=camo, riser=compound_riser("#4a5530ff", "#2a2c22ff", "#2a2c22f0"),
           tip=cams("#2a2c22ff", "#c7ccd2ff", 0.1), extras=compound_extras("#1b1b1fd0"),
           string_end=cam_point, string="#2b2b2bd0", serving="#f2a12ed0", bend=(7, 5),
           material=shine(0.4, 0.5, "#fff4e040")),
    Design(700, riser_end=0.64, limb=0.46, curve=lambda s: -0.08 - 0.42 * s, width=(0.085, 0.065),
           depth=(0.04, 0.032), limb_colour=black_red, riser=compound_riser("#1b1c20ff", "#b3201bff", "#26262af0"),
           tip=cams("#b3201bff", "#d8dde2ff", 0.12), extras=compound_extras("#b3201bd0"),
           string_end=cam_point, string="#1c1c1cd0", serving="#d8dde2d0", bend=(6, 4),
           material=shine(0.75, 0.9, "#ffe0e060")),
    Design(800, riser_end=0.6, limb=0.78, curve=recurve(0.32, 1.6, 0.3, 0.65), width=(0.055, 0.022),
           depth=(0.022, 0.014), limb_colour=steel, riser=steel_riser, tip=cone_tip("#d9a441ff", 0.08, 0.024),
           extras=lambda design: bands(design, "#d9a441ff", at=(0.03, 0.62)), string="#d9d4c8d0",
           serving="#d9a441d0", bend=(12, 12), material=shine(0.8, 1, "#fff4e070")),
    Design(900, riser_end=0.62, limb=0.8, curve=recurve(0.34, 1.2, 0.3, 0.7), width=(0.06, 0.02),
           depth=(0.024, 0.014), limb_colour=gunmetal, riser=blade_riser, tip=spike_tip("#3a404aff"),
           limb_sides=4, string="#49e0ffd0", serving="#1b1d22d0", bend=(12, 12),
           material=shine(0.85, 1, "#80f0ff70", "#182430")),
    Design(1000, riser_end=0.6, limb=0.84, curve=recurve(0.3, 1.6, 0.36, 0.62), width=(0.06, 0.022),
           depth=(0.026, 0.015), limb_colour=gold, riser=royal_riser, tip=gem_tip, extras=wings,
           string="#fff8e0d0", serving="#f0c24ad0", bend=(13, 12),
           material=shine(0.85, 1, "#fff0c080", "#241a08")),
]

# The arrows of bows 500, 600 and 700, built as the first arrow is: shape turns about the head;
# the nodes head, tail and center lie along z.

@dataclass
class Fletch:
    id: int
    shaft: str
    crest: str
    head: Callable
    vanes: tuple  # the cock vane's colour and the other two
    nock: str
    # Bolder than a real arrow's, as the first arrow's, so that they read from the arrow's camera.
    vane_shape: tuple = ((0.03, 0.07), (0.17, 0.13), (0.17, 0.36), (0.03, 0.5))
    radius: float = 0.024
    material: dict = field(default_factory=dict)

    @property
    def name(self):
        return f"Arrow_{self.id}"


def field_point(colour):
    half = ARROW_LENGTH / 2
    return lathe([(0, -half), (0.046, 0.1 - half), (0.036, 0.2 - half), (0, 0.2 - half)], colour, 8).turned(x=-90)


def broadhead(colour):
    half = ARROW_LENGTH / 2
    ferrule = lathe([(0, -half), (0.042, 0.1 - half), (0.036, 0.26 - half), (0, 0.26 - half)], colour, 8)
    blade = kit.polygon([(0, -half + 0.005, 0), (0.095, 0.2 - half, 0), (0.0, 0.24 - half, 0)], "#eef2f5ff")
    # Each face a little apart from its back, for Blender keeps only one of two faces on the same corners.
    blades = join((blade.at(z=-0.002) + blade.flipped().at(z=0.002)).mirrored("x").turned(y=a) for a in (0, 60, 120))
    return (ferrule + blades).turned(x=-90)


def arrow_body(design):
    half = ARROW_LENGTH / 2
    shaft = tube([(0, 0, -half + 0.05), (0, 0, half - 0.18)], design.radius, design.shaft, sides=8, caps=False)
    crest = tube([(0, 0, -half + 0.54), (0, 0, -half + 0.72)], design.radius + 0.003, design.crest, sides=8,
                 caps=False)
    nock = lathe([(0, -half), (0.044, -half), (0.044, 0.08 - half), (0.03, 0.095 - half)], design.nock,
                 8).turned(x=90)
    vane = kit.polygon([(0, r, -half + z) for r, z in design.vane_shape])
    vanes = join((vane.at(x=-0.004) + vane.flipped().at(x=0.004)).painted(colour).turned(z=angle)
                 for angle, colour in ((0, design.vanes[0]), (120, design.vanes[1]), (240, design.vanes[1])))
    return shaft + crest + design.head(design) + nock + vanes


def build_arrow(design):
    half = ARROW_LENGTH / 2
    base = f"Prefabs/Arrow/{design.name}/{design.name}"
    shape = to_object("shape", position=(0, 0, half))
    to_object("body", arrow_body(design).at(z=-half), GEAR, parent=shape)
    nodes = [to_object(name, position=(0, 0, z)) for name, z in (("head", half), ("tail", -half), ("center", 0))]
    rig.node_clips(shape, arrow_clips())
    export_model(f"Models/Equipment/{design.name}", shape, *nodes, **rig.export_options())
    write_materials(base, design.material)
    shadow_overrides, shadow = arrow_shadow(design.name)
    write_json(f"{base}.json", {
        "name": design.name, "layer": "Arrow", "model": f"Models/Equipment/{design.name}",
        "components": {
            "Animation": {"playAutomatically": False, "clips": {"Arrow_Rotate": {"wrap": "Loop"}}},
            "Rigidbody": {"useGravity": False, "isKinematic": True, "bounciness": 0.3},
            "RendererGather": {"Fit_Renderer": "shape/body"}},
        "overrides": {"shape/body": {"components": {"MeshCollider": {"convex": True, "enabled": False},
                                                    "MeshRenderer": {"material": f"{base}_PBR"}}},
                      **shadow_overrides},
        "children": shadow})


FLETCHES = [
    Fletch(500, "#2c3038f0", "#3a7ef0ff", lambda d: field_point("#dde2e8ff"), ("#fffdf6ff", "#3a7ef0ff"),
           "#3a7ef0ff", ((0.03, 0.06), (0.13, 0.1), (0.15, 0.27), (0.03, 0.4)), 0.022, shine(0.65, 0.9)),
    Fletch(600, "#7d8268e0", "#ffb22eff", lambda d: broadhead("#4a5432ff"), ("#ffb22eff", "#6f7d4aff"),
           "#ffb22eff", material=shine(0.45, 0.6)),
    Fletch(700, "#222328f0", "#e0261fff", lambda d: broadhead("#2a2b30ff"), ("#e8281fff", "#fffdf6ff"),
           "#ff4a2eff", ((0.03, 0.06), (0.18, 0.12), (0.17, 0.32), (0.03, 0.44)), 0.024, shine(0.75, 0.9)),
]

ASSETS = {**{f"bow_{design.id}": (lambda design: lambda: build(design))(design) for design in DESIGNS},
          **{f"arrow_{fletch.id}": (lambda fletch: lambda: build_arrow(fletch))(fletch) for fletch in FLETCHES}}

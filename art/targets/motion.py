"""Targets on the move: fruit that is thrown up and hangs in slow motion, and ring targets that slide,
swing, circle and pop up.

A thrown fruit's template holds the fruit under "toss", the node that flies: it rises from where the row
puts it to TOSS_HEIGHT, slows almost to a stop near the top, hangs, and drops away fast, then starts over.
A moving ring target is the ring target with its "body" driven by a control clip named in its row.

A circling ring rises as high as twice the circle's radius, so it stands on a mast: a wooden post under its
easel, held by a clamp at the rest and a brace between the legs, long enough to reach into the ground at the
top of the circle. The post moves with the body; the ground hides what is below it, and the planar shadow
leaves that part out too.
"""

import json
from math import cos, sin, tau

import kit
from field import target as ring
from kit import bar, box, join, shade

TEMPLATES = "Prefabs/Targets/"
MAST_MODEL = "Models/Targets/ring_mast"
CLIPS = "Prefabs/AnimationClips/"
FRUIT = ("apple", "orange", "watermelon")

TOSS_HEIGHT = 5.5  # How high a thrown fruit rises, in units above where it starts.
TOSS_DRIFT = 1.5  # How far it drifts sideways on the way up.
FLIGHT = dict(destTime=3.0, freezeTimeScale=0.08, freezeResumeTime=1.6, freezeEndTime=1.5)
LAUNCH_GAP = 1.1  # Seconds between one thrown fruit and the next of a field, so they rise in turn.

SLIDE_WIDTH, SLIDE_SECONDS = 5.0, 4.0
SWING_DEGREES, SWING_SECONDS = 14.0, 3.0
CIRCLE_RADIUS, CIRCLE_SECONDS, CIRCLE_KEYS = 2.2, 5.0, 16
# The mast stands just behind the easel's rest, and its foot stays this far under the ground when the ring is
# at the top of its circle (units).
MAST_Z, MAST_WIDTH, MAST_BURIED = 0.95, 0.22, 0.6
MAST_BAND_STEP = 1.1  # The iron bands round the post, this far apart (units).
BRACE_HEIGHT = 0.6  # The brace between the easel's legs, that the mast's lower clamp holds.
IRON = "#4a4d55"
# A pop-up ring lies flat on its back and swings up to face the shooter, with a little overshoot.
POPUP_SECONDS, POPUP_OVERSHOOT = 0.6, 8.0


def thrown(fruit, index):
    """The row's position is where the fruit waits; destPosition is relative x and y in the world, which the
    field's offset does not know, so the rise is given as a height over the ground."""
    name = f"thrown_{fruit}"
    flight = {"destPosition": [0, TOSS_HEIGHT], "fireDelayTime": 0.2 + LAUNCH_GAP * index,
              "angularVelocityRatio": 200, **FLIGHT}
    template = {"name": name, "components": {"TargetData": {
        "shape": {"center": f"toss/fruit/body/center", "aniPlayer": "toss/fruit/body/1"},
        "TargetEffectID": 402, "TargetScoreAreaGroupID": 400, "colliders": ["toss/fruit/body/1"]}},
        "children": [{"name": "toss", "components": {"PhysicalTarget": flight, "TargetRigidbody": {}},
                      "children": [{"name": "fruit", "template": f"{TEMPLATES}fruit_{fruit}"}]},
                     {"name": "score"}]}
    kit.write_json(f"{TEMPLATES}{name}.json", template)


def moving_ring():
    kit.write_json(f"{TEMPLATES}ring_target_moving.json", {
        "name": "ring_target_moving", "template": f"{TEMPLATES}ring_target",
        "components": {"TargetData": {"shape": {"center": "body/face/center", "ShatterPosNode": "body/shatter",
                                                "EventNodeName": "body"}}}})
    s = SLIDE_SECONDS
    clip("ring_slide", {"position.x": [[0, 0], [s / 4, SLIDE_WIDTH, "SineOut"], [3 * s / 4, -SLIDE_WIDTH, "SineInOut"],
                                       [s, 0, "SineIn"]]})
    w = SWING_SECONDS
    clip("ring_swing", {"rotation.z": [[0, 0], [w / 4, SWING_DEGREES, "SineOut"],
                                       [3 * w / 4, -SWING_DEGREES, "SineInOut"], [w, 0, "SineIn"]]})
    p = POPUP_SECONDS
    clip("ring_popup", {"rotation.x": [[0, 90], [0.7 * p, -POPUP_OVERSHOOT, "SineOut"], [p, 0, "SineInOut"]]},
         wrap="ClampForever")
    keys = [i * CIRCLE_SECONDS / CIRCLE_KEYS for i in range(CIRCLE_KEYS + 1)]
    clip("ring_circle", {
        "position.x": [[t, round(CIRCLE_RADIUS * sin(tau * t / CIRCLE_SECONDS), 4)] for t in keys],
        "position.y": [[t, round(CIRCLE_RADIUS * (1 - cos(tau * t / CIRCLE_SECONDS)), 4)] for t in keys]})


def leg_point(foot, top, height):
    """Where an easel leg from `foot` to `top` is at `height` above the ground."""
    t = height / top[1]
    return tuple(a + (b - a) * t for a, b in zip(foot, top))


def mast_span():
    """The post's top (at the easel's rest) and its foot, in the body's space."""
    top = ring.FACE_HEIGHT - 2.1 + 0.12
    foot = -(2 * CIRCLE_RADIUS + MAST_BURIED)
    return top, foot


def mast():
    top, foot = mast_span()
    legs_top, back_top = ring.FACE_HEIGHT + 0.9, ring.FACE_HEIGHT + 1.6
    post = bar((0, foot, MAST_Z), (0, top, MAST_Z), MAST_WIDTH, shade(ring.WOOD, 0.8))
    band = box((MAST_WIDTH + 0.04, 0.08, MAST_WIDTH + 0.04), IRON)
    bands = join(band.at(0, BRACE_HEIGHT - MAST_BAND_STEP * (i + 1), MAST_Z)
                 for i in range(int((BRACE_HEIGHT - foot) / MAST_BAND_STEP)))
    left = leg_point((-1.35, 0, 0.2), (-0.9, legs_top, 0.85), BRACE_HEIGHT)
    right = leg_point((1.35, 0, 0.2), (0.9, legs_top, 0.85), BRACE_HEIGHT)
    back = leg_point((0, 0, 3.2), (0, back_top, 0.95), BRACE_HEIGHT)
    brace = shade(ring.WOOD, 0.85)
    braces = bar(left, right, 0.16, brace) + bar((0, BRACE_HEIGHT, left[2]), back, 0.16, brace)
    clamps = (box((0.36, 0.3, 0.36), IRON, bevel=0.03).at(0, BRACE_HEIGHT, MAST_Z)
              + box((0.34, 0.26, 0.3), IRON, bevel=0.03).at(0, ring.FACE_HEIGHT - 2.1, MAST_Z - 0.02))
    return post + bands + braces + clamps


def circling_ring():
    """The moving ring on its mast. The post's collider is of the easel's kind: wood, and it scores nothing."""
    root = kit.to_object("ring_mast")
    kit.to_object("post", mast(), parent=root)
    kit.export_model(MAST_MODEL, root)
    # The ring target's own renderers, which its template lists, and the mast's.
    with open(kit.RESOURCES / f"{TEMPLATES}ring_target.json") as base:
        gather = json.load(base)["components"]["TargetRendererGather"]
    renderers = [*gather["Renderers"], "body/mast/ring_mast/post"]
    top, foot = mast_span()
    kit.write_json(f"{TEMPLATES}ring_target_circling.json", {
        "name": "ring_target_circling", "template": f"{TEMPLATES}ring_target_moving",
        "components": {"TargetRendererGather": {"Renderers": renderers, "all_MeshFilter": renderers}},
        "overrides": {"body": {"children": [
            {"name": "mast", "model": MAST_MODEL, "overrides": {"ring_mast/post": {"components": {
                "MeshRenderer": {"material": "Materials/Targets/RingBody"}}}}},
            {"name": "post", "tag": "wood", "position": [0, (top + foot) / 2, MAST_Z],
             "components": {"BoxCollider": {"size": [MAST_WIDTH, top - foot, MAST_WIDTH]}}}]}}})


def clip(name, tracks, wrap="Loop"):
    kit.write_json(f"{CLIPS}{name}.clip.json", {"wrap": wrap, "tracks": {".": tracks}})


def make():
    for index, fruit in enumerate(FRUIT):
        thrown(fruit, index)
    moving_ring()

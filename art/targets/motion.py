"""Targets on the move: fruit that is thrown up and hangs in slow motion, and ring targets that slide,
swing, circle and pop up.

A thrown fruit's template holds the fruit under "toss", the node that flies: it rises from where the row
puts it to TOSS_HEIGHT, slows almost to a stop near the top, hangs, and drops away fast, then starts over.
A moving ring target is the ring target with its "body" driven by a control clip named in its row.
"""

from math import cos, sin, tau

import kit

TEMPLATES = "Prefabs/Targets/"
CLIPS = "Prefabs/AnimationClips/"
FRUIT = ("apple", "orange", "watermelon")

TOSS_HEIGHT = 5.5  # How high a thrown fruit rises, in units above where it starts.
TOSS_DRIFT = 1.5  # How far it drifts sideways on the way up.
FLIGHT = dict(destTime=3.0, freezeTimeScale=0.08, freezeResumeTime=1.6, freezeEndTime=1.5)
LAUNCH_GAP = 1.1  # Seconds between one thrown fruit and the next of a field, so they rise in turn.

SLIDE_WIDTH, SLIDE_SECONDS = 5.0, 4.0
SWING_DEGREES, SWING_SECONDS = 14.0, 3.0
CIRCLE_RADIUS, CIRCLE_SECONDS, CIRCLE_KEYS = 2.2, 5.0, 16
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


def clip(name, tracks, wrap="Loop"):
    kit.write_json(f"{CLIPS}{name}.clip.json", {"wrap": wrap, "tracks": {".": tracks}})


def make():
    for index, fruit in enumerate(FRUIT):
        thrown(fruit, index)
    moving_ring()

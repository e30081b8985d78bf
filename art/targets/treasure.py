"""The gold treasure: a small iron-bound chest brimming with coins that rises out of the sand beyond the
targets, bobs there a while and sinks again. Three arrows burst it in a shower of gold.

Under the root:
  chest            what shows while the treasure is out; it carries the rising clip
  chest/look       the chest
  chest/rings/1    the collider that an arrow meets; its tag tells the arrow it met treasure, and its layer
                   that it met a target, so that the arrow sticks and the treasure is told
  chest/center     the middle, for effects
  burst            the shower of coins, hidden until the chest bursts
"""

import kit
from kit import box, cylinder, join

MODELS = "Models/Targets/"
TEMPLATES = "Prefabs/Targets/"
CLIPS = "Prefabs/AnimationClips/"

WOOD, IRON, GOLD, GOLD_DARK = "#8a5a2e", "#3c3f46", "#f2c230", "#c8901a"
WIDTH, DEPTH, HEIGHT = 1.6, 1.0, 1.0  # the chest without its lid, in units
LID = 0.35
REWARD = 2000
# The clip: up out of the ground, a bob while it waits, and down again; its end is when the treasure leaves,
# so it stays long enough for the three arrows that burst it.
BOBS = 40  # half-swings of the bob while it waits, a second each
RISE_SECONDS, STAY_SECONDS, BOB_HEIGHT, BURIED = 0.6, 40.0, 0.25, -2.4


def chest():
    body = box((WIDTH, HEIGHT, DEPTH), WOOD, bevel=0.03).at(y=HEIGHT / 2)
    lid = cylinder(DEPTH / 2, WIDTH, WOOD, sides=12).turned(z=90).scaled(1, LID * 2 / DEPTH, 1).at(y=HEIGHT)
    bands = join(box((0.12, HEIGHT + 0.02, DEPTH + 0.04), IRON).at(x=x, y=HEIGHT / 2) for x in (-0.55, 0.55))
    bands += join(box((0.12, 0.06, DEPTH + 0.04), IRON).at(x=x, y=HEIGHT + LID - 0.03) for x in (-0.55, 0.55))
    lock = box((0.22, 0.28, 0.06), GOLD_DARK).at(y=HEIGHT - 0.1, z=-DEPTH / 2 - 0.03)
    coins = join(cylinder(0.14, 0.04, GOLD if i % 3 else GOLD_DARK, sides=10).turned(x=12 * (i % 4) - 18)
                 .at(x=-0.5 + 0.2 * (i % 6), y=HEIGHT + LID + 0.02 + 0.05 * (i // 6), z=-0.15 + 0.12 * (i % 3))
                 for i in range(18))
    return body + lid + bands + lock + coins


def burst():
    """Coins thrown up in a fountain, and a flash of gold."""
    coins = {"ParticleSystem": {
        "playOnAwake": False, "looping": False, "duration": 0.4, "bursts": [{"time": 0, "count": 40}],
        "shape": "Cone", "angle": 35, "radius": 0.4, "lifetime": [0.9, 1.5], "speed": [6, 11], "gravity": 20,
        "drag": 0.2, "size": [0.18, 0.3], "colors": [GOLD, GOLD_DARK, "#ffe27a"],
        "alphaOverLife": [[0, 1], [0.85, 1], [1, 0]], "rotation": [0, 360], "spin": [-600, 600]}}
    flash = {"ParticleSystem": {
        "playOnAwake": False, "looping": False, "duration": 0.3, "bursts": [{"time": 0, "count": 1}],
        "shape": "Sphere", "radius": 0, "lifetime": 0.35, "speed": 0, "size": 3.2,
        "sizeOverLife": [[0, 0.4], [1, 1.5]], "color": "#ffd24a", "alphaOverLife": [[0, 1], [1, 0]],
        "material": "Materials/Effects/Additive"}}
    return {"name": "burst", "active": False, "position": [0, HEIGHT, 0], "rotation": [-90, 0, 0],
            "components": coins, "children": [{"name": "flash", "components": flash}]}


def rise_clip():
    up, stay = RISE_SECONDS, RISE_SECONDS + STAY_SECONDS
    bob = [[up + STAY_SECONDS * i / BOBS, round(BOB_HEIGHT * (i % 2), 3), "SineInOut"] for i in range(1, BOBS)]
    kit.write_json(f"{CLIPS}treasure_rise.clip.json", {"wrap": "Once", "tracks": {".": {
        "position.y": [[0, BURIED], [up, 0, "BackOut"]] + bob + [[stay, 0, "SineInOut"], [stay + up, BURIED, "SineIn"]],
        "rotation.y": [[0, -40], [up, 0, "SineOut"], [stay, 0], [stay + up, 40, "SineIn"]]}}})


def make():
    model = MODELS + "treasure_gold"
    kit.export_model(model, kit.to_object("treasure_gold", chest()))
    rise_clip()
    clip = CLIPS + "treasure_rise"
    kit.write_json(f"{TEMPLATES}treasure_gold.json", {
        "name": "treasure_gold",
        "components": {
            "TargetData": {"shape": {"center": "chest/center", "EventNodeName": "chest"}, "TargetEffectID": 0,
                           "colliders": ["chest/rings/1"]},
            "TreasureTarget": {"tType": "Treasure_Gold", "reward": REWARD, "gExplorePs": "burst",
                               "rootTrans": "chest"}},
        "children": [
            {"name": "chest", "active": False,
             "components": {"Animation": {"playAutomatically": False, "clip": clip,
                                          "clips": {"treasure_rise": clip}}},
             "children": [
                 {"name": "look", "model": model},
                 {"name": "rings", "children": [{"name": "1", "tag": "treasure_gold", "layer": "Target", "components": {
                     "BoxCollider": {"center": [0, (HEIGHT + LID) / 2, 0],
                                     "size": [WIDTH, HEIGHT + LID, DEPTH]}}}]},
                 {"name": "center", "position": [0, (HEIGHT + LID) / 2, 0]}]},
            burst()]})

"""Turns the waves of a time-round level into its stage: the container target "stage_<level>" whose spawn
points each carry a TerroristController, filled wave by wave by its TargetChild.

A level lists its waves in its own file:

    [[wave]]
    seconds = 18      # the wave's time before every villain still standing fires at once
    villains = [
      { kind = "gun", x = -4, z = 36, pop_up = 0.6, attack = 8, with = "shield" },
      { kind = "hostage", x = 2, z = 36, pop_up = 0.6, attack = 9 },
    ]

Each villain stands at (x, 0, z) on its own spawn point, pops up `pop_up` seconds after its wave begins and
attacks every `attack` seconds. A shield stands before it; a powder keg beside it.
"""

import json

# The hand-written TargetData row of each kind of figure that a wave sends.
VILLAINS = {"gun": 700, "bomb": 701, "boxer": 702, "hostage": 703}
# A hostage is spared, not shot, so a wave of hostages alone could never be cleared.
SPARED = {"hostage"}
EXTRAS = ("shield", "keg")

VILLAIN_KEYS = {"kind", "x", "z", "pop_up", "attack", "with"}
WAVE_KEYS = {"seconds", "villains"}

MODELS = "Models/Targets"
POP_UP_CLIP = "Prefabs/Targets/Clips/pop_up"
LIT = "Materials/Lit"
HEAD_SCORE_GROUP = 700  # TargetScore: ring 1 the head, ring 2 the body.
# The riot shield's model is 2.4 units wide and 4.1 high, standing on feet a quarter of a unit tall; its
# collider is a little wider, so that an arrow at its rim breaks it rather than passing the villain's ear.
SHIELD_COLLIDER = {"center": [0, 2.3, 0], "size": [2.6, 4.1, 0.3]}
SHIELD_AHEAD = -1.3  # Units towards the shooter from the villain.
KEG_BESIDE = [-2.2, 0, -0.6]
KEG_COLLIDER = {"center": [0, 0.9, 0], "radius": 0.8, "height": 1.9}


def stage_name(level):
    return f"stage_{level}"


def stage_path(level):
    """The stage's template in the package, under Resources/."""
    return f"Prefabs/Targets/{stage_name(level)}.json"


def read_waves(level, waves):
    """Checks a level's [[wave]] tables, failing through `level.fail`, and gives them back as they are."""
    if not isinstance(waves, list) or not waves:
        level.fail("[[wave]] is a list of waves, each with 'seconds' and 'villains'")
    for number, wave in enumerate(waves, start=1):
        where = f"wave {number} "
        if not isinstance(wave, dict):
            level.fail(f"{where}is not a table")
        level.known(wave, WAVE_KEYS, where)
        seconds = level.required(wave, "seconds", where)
        if not is_number(seconds) or seconds <= 0:
            level.fail(f"{where}lasts {seconds!r} seconds, which is not a number above 0")
        villains = level.required(wave, "villains", where)
        if not isinstance(villains, list) or not villains:
            level.fail(f"{where}has no villain")
        for villain in villains:
            read_villain(level, where, villain)
        if all(villain["kind"] in SPARED for villain in villains):
            level.fail(f"{where}holds only hostages, so it can never be cleared")
    return waves


def read_villain(level, where, villain):
    if not isinstance(villain, dict):
        level.fail(f"{where}has a villain that is not a table: {villain!r}")
    level.known(villain, VILLAIN_KEYS, f"{where}villain ")
    kind = level.required(villain, "kind", f"{where}villain ")
    if kind not in VILLAINS:
        level.fail(f"{where}sends a {kind!r}, which is no villain; the kinds are {', '.join(VILLAINS)}")
    for key in ("x", "z", "pop_up", "attack"):
        value = level.required(villain, key, f"{where}{kind} ")
        if not is_number(value) or (key == "attack" and value <= 0) or (key == "pop_up" and value < 0):
            level.fail(f"{where}{kind} has {key} = {value!r}, which is not a fitting number")
    extra = villain.get("with")
    if extra is not None and extra not in EXTRAS:
        level.fail(f"{where}{kind} stands with {extra!r}; a villain stands with \"shield\" or \"keg\"")


def is_number(value):
    return isinstance(value, (int, float)) and not isinstance(value, bool)


def extra_nodes(extra):
    if extra == "shield":
        return [
            {"name": "shield", "tag": "shield", "position": [0, 0, SHIELD_AHEAD],
             "components": {"MeshRenderer": {"mesh": f"{MODELS}/villain_props#shield", "material": LIT},
                            "BoxCollider": SHIELD_COLLIDER, "Shield": {"goBroken": "../shield_broken"}}},
            {"name": "shield_broken", "active": False, "position": [0, 0, SHIELD_AHEAD],
             "components": {"MeshRenderer": {"mesh": f"{MODELS}/villain_props#shield_broken", "material": LIT}}}]
    if extra == "keg":
        return [{"name": "keg", "tag": "bomb", "position": KEG_BESIDE,
                 "components": {"MeshRenderer": {"mesh": f"{MODELS}/villain_props#powder_keg", "material": LIT},
                                "CylinderCollider": KEG_COLLIDER}}]
    return []


def stage_template(level, waves):
    """The container of a level's waves: one spawn point a villain, in the order the waves name them."""
    spawns, ids, intervals = [], [], []
    for wave in waves:
        ids.append("#".join(str(VILLAINS[villain["kind"]]) for villain in wave["villains"]))
        intervals.append(wave["seconds"])
        for villain in wave["villains"]:
            spawns.append({"name": f"spawn{len(spawns) + 1}", "position": [villain["x"], 0, villain["z"]],
                           "components": {"Animation": {"clip": POP_UP_CLIP},
                                          "TerroristController": {"appearDelay": villain["pop_up"],
                                                                  "fireInterval": villain["attack"]}},
                           "children": extra_nodes(villain.get("with"))})
    return {"name": stage_name(level), "components": {
        "TargetData": {"TargetScoreAreaGroupID": HEAD_SCORE_GROUP},
        "TargetChild": {"nodes": [f"spawns/{spawn['name']}" for spawn in spawns], "roundTargetIds": ids,
                        "roundIntervals": intervals}},
        "children": [{"name": "spawns", "children": spawns}]}


def stage_text(template):
    return (json.dumps(template, indent=1) + "\n").encode()

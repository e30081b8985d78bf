"""Turns the descriptions under content/levels/ into the rows of the five tables that a level spans.

A level is one file, named by its number ("007.toml" is level 7). Its rows take ids from ranges of their
own, so that they never meet the hand-written rows of the same tables:
- ChallengeData: the level number;
- FieldData: the level number, or the id that the description names (a field position that others refer to),
  or the hand-written row that it stands on ("row = 30031"), whose place its own row takes;
- RoundFactorGroup: group = the level number, rows = level * 1000 + round;
- TargetGroup: groups and rows = level * 1000 + 1, 2, ... in the order of the file;
- TargetData: level * 1000 + 1, 2, ... in the order of the file, the rounds' targets before the successors;
  from level 100 on, (level + 100) * 1000 + 1, 2, ..., as the loader keeps 100001-199999 for old targets.
Hand-written rows of those tables therefore keep to ids below 1000 (FieldData: from 1000 up).

A time-round level lists its waves of villains ([[wave]]); the build makes its stage template from them
(stages.py), and its round places that stage.
"""

import tomllib

from errors import TableError
from stages import read_waves, stage_name, stage_template

# Ids of a level's rounds, groups and targets: level * BLOCK + a number from 1 up.
BLOCK = 1000
# A level number takes three digits in its file's name, and its block must stay below the next level's.
LAST_LEVEL = 999
# The target loader reads the templates of TargetData rows 100001 to 199999 from its folder of old targets,
# so the targets of levels from 100 on take the blocks from 200 on: (level + 100) * BLOCK + a number.
SHIFTED_LEVELS, TARGET_SHIFT = 100, 100


def target_block(level):
    return (level + TARGET_SHIFT if level >= SHIFTED_LEVELS else level) * BLOCK

# A target's keys and the TargetData members that they fill; vectors fill three members in turn.
TARGET_KEYS = {
    "kind": "ResourceName",
    "life": "Life",
    "at": ("PosX", "PosY", "PosZ"),
    "turn": ("RX", "RY", "RZ"),
    "motion": "CtrlAniFileName",
    "speed": "CtrlAniSpeed",
    "delay": "CtrlAniStartDelay",
    "attrib": "Attrib",
    "child": "Child",
    "node": "cNode",
    "material": "Material",
    "hit": "Hit",
    "death": "Death",
    "scale": "Scale",
    "die_rule": "DieRule",
    "then": "ReID",
}
# Every target has a life and a size; a scale of 0 would shrink it to nothing.
TARGET_DEFAULTS = {"life": 1, "scale": 1}

FIELD_KEYS = {"id", "row", "shape", "stand", "turn", "signs", "signs_x"}
# What a level that stands on a hand-written field row takes from that row instead of naming it.
STAND_KEYS = {"id", "shape", "stand", "turn", "signs", "signs_x"}
ROUND_KEYS = {"wind", "wind_rate", "groups"}
LEVEL_KEYS = {"arrows", "lives", "medals", "coins", "reward", "field", "round", "successors", "wave"}
MEDALS = ("copper", "silver", "gold")

# The text-format order of each table's members, as tables.proto numbers them.
ORDER = {
    "ChallengeData": [
        "ID",
        "FieldID",
        "ConstraintType",
        "ConstraintValue",
        "Condition",
        "Gold",
        "Silver",
        "Copper",
        "RewardType",
        "RewardBow",
    ],
    "FieldData": ["ID", "RoundFactorGroupID", "FieldShapeID", "PosX", "PosY", "PosZ", "RX", "RY", "RZ", "Mark"],
    "RoundFactorGroup": ["ID", "GroupID", "Round", "WindRate", "MinWindPower", "MaxWindPower", "TargetGroupID"],
    "TargetGroup": ["ID", "GroupID", "TargetID"],
    "TargetData": ["ID", "ResourceName", "Life", "PosX", "PosY", "PosZ", "RX", "RY", "RZ", "CtrlAniFileName"]
    + ["Attrib", "CtrlAniStartDelay", "Child", "cNode", "Material", "Hit", "Death", "CtrlAniSpeed", "Scale"]
    + ["DieRule", "ReID"],
}
ENUMS = {"ConstraintType", "RewardType"}
TABLES = tuple(ORDER)


class Level:
    """One description, read and checked, and the rows that it makes."""

    def __init__(self, path, shown):
        self.path, self.shown = path, shown
        try:
            self.number = int(path.stem)
        except ValueError:
            self.fail("a level's file is named by its number, such as 007.toml")
        if not 1 <= self.number <= LAST_LEVEL:
            self.fail(f"level numbers run from 1 to {LAST_LEVEL}")
        try:
            self.text = tomllib.loads(path.read_text(encoding="utf-8"))
        except (tomllib.TOMLDecodeError, UnicodeDecodeError) as error:
            self.fail(str(error))
        self.rows = {table: [] for table in TABLES}
        self.groups = self.targets = 0
        self.stage = None  # The stage template that the level's waves make, if it has waves.
        self.make_rows()

    def fail(self, message):
        raise TableError(f"{self.shown}: {message}")

    def known(self, table, keys, where):
        for key in table:
            if key not in keys:
                self.fail(f"{where}has no key {key!r}; it takes {', '.join(sorted(keys))}")

    def required(self, table, key, where=""):
        if key not in table:
            self.fail(f"{where}needs {key!r}")
        return table[key]

    def number_list(self, value, length, what):
        if not (isinstance(value, list) and len(value) == length and all(is_number(item) for item in value)):
            self.fail(f"{what} is a list of {length} numbers, not {value!r}")
        return value

    def make_rows(self):
        self.known(self.text, LEVEL_KEYS, "a level ")
        field = self.required(self.text, "field")
        if "wave" in self.text:
            self.place_stage()
        rounds = self.required(self.text, "round")
        if not isinstance(rounds, list) or not rounds:
            self.fail("needs at least one [[round]]")
        self.stands_on = field.get("row") if isinstance(field, dict) else None
        self.field_id = self.stands_on or field.get("id", self.number)
        self.successors = self.successor_ids()
        self.challenge_row()
        self.field_row(field)
        for index, round_ in enumerate(rounds):
            self.round_rows(index, round_)
        for name, target in self.text.get("successors", {}).items():
            self.target_row(self.successors[name], target, f"successor {name!r} ")

    def place_stage(self):
        """The waves fill one round against the clock, which places the stage and nothing else."""
        if "lives" not in self.text:
            self.fail("has waves, so it is played against the clock and needs 'lives', not 'arrows'")
        self.stage = stage_template(self.number, read_waves(self, self.text["wave"]))
        rounds = self.text.setdefault("round", [{}])
        if not isinstance(rounds, list) or len(rounds) != 1 or not isinstance(rounds[0], dict):
            self.fail("has waves, which fill one [[round]]")
        if "groups" in rounds[0]:
            self.fail("has waves, so its round places their stage and takes no 'groups'")
        rounds[0]["groups"] = [[{"kind": stage_name(self.number)}]]

    def challenge_row(self):
        if ("arrows" in self.text) == ("lives" in self.text):
            self.fail("needs either 'arrows' (a match of so many arrows) or 'lives' (waves against the clock)")
        medals = self.number_list(self.required(self.text, "medals"), 3, "medals (copper, silver, gold)")
        coins = self.number_list(self.required(self.text, "coins"), 3, "coins (copper, silver, gold)")
        row = {
            "ID": self.number,
            "FieldID": self.field_id,
            "ConstraintType": "Count" if "arrows" in self.text else "TimeRound",
            "ConstraintValue": self.text.get("arrows", self.text.get("lives")),
            "Condition": "#".join(str(medal) for medal in medals),
            "Gold": coins[2],
            "Silver": coins[1],
            "Copper": coins[0],
        }
        reward = self.text.get("reward", "none")
        if reward in ("none", "code"):
            row["RewardType"] = reward.capitalize()
        elif isinstance(reward, dict) and set(reward) == {"gift_box"}:
            row |= {"RewardType": "GiftBox", "RewardBow": reward["gift_box"]}
        else:
            self.fail(f'reward is "none", "code" or {{ gift_box = BOW }}, not {reward!r}')
        self.rows["ChallengeData"].append(row)

    def field_row(self, field):
        self.known(field, FIELD_KEYS, "[field] ")
        if self.stands_on is not None:
            # The row's own shape, stand, turn and signs are filled in from it with the hand-written tables.
            if taken := sorted(STAND_KEYS & set(field)):
                self.fail(f"[field] row = {self.stands_on} takes its {', '.join(taken)} from that row")
            if not isinstance(self.stands_on, int) or isinstance(self.stands_on, bool):
                self.fail(f"[field] row names a FieldData row by its id, not {self.stands_on!r}")
            self.rows["FieldData"].append({"ID": self.stands_on, "RoundFactorGroupID": self.number})
            return
        row = {"ID": self.field_id, "RoundFactorGroupID": self.number, "FieldShapeID": self.required(field, "shape")}
        row |= vector(("PosX", "PosY", "PosZ"), self.number_list(field.get("stand", [0, 0, 0]), 3, "stand"))
        row |= vector(("RX", "RY", "RZ"), self.number_list(field.get("turn", [0, 0, 0]), 3, "turn"))
        if signs := field.get("signs"):
            row["Mark"] = ",".join(str(sign) for sign in signs)
            # The two lines of signs stand at x and -x in place of their own places, clear of a stand off the lane.
            if (across := field.get("signs_x")) is not None:
                if not is_number(across):
                    self.fail(f"signs_x is a number, not {across!r}")
                row["Mark"] += f"@{across:g}"
        self.rows["FieldData"].append(row)

    def round_rows(self, index, round_):
        where = f"round {index} "
        self.known(round_, ROUND_KEYS, where)
        groups = self.required(round_, "groups", where)
        if not isinstance(groups, list) or not groups or not all(isinstance(group, list) for group in groups):
            self.fail(f"{where}has 'groups', a list of groups that the match's seed picks one from")
        row = {"ID": self.number * BLOCK + index, "GroupID": self.number, "Round": index}
        if "wind_rate" in round_:
            row["WindRate"] = round_["wind_rate"]
        if "wind" in round_:
            low, high = self.number_list(round_["wind"], 2, f"{where}wind (from, below)")
            row |= {"MinWindPower": low, "MaxWindPower": high}
        ids = []
        for group in groups:
            self.groups += 1
            group_id = self.number * BLOCK + self.groups
            ids.append(str(group_id))
            for target in group:
                self.targets += 1
                member = {"ID": self.number * BLOCK + len(self.rows["TargetGroup"]) + 1, "GroupID": group_id}
                self.rows["TargetGroup"].append(member | {"TargetID": target_block(self.number) + self.targets})
                self.target_row(target_block(self.number) + self.targets, target, where)
        row["TargetGroupID"] = ",".join(ids)
        self.rows["RoundFactorGroup"].append(row)

    def successor_ids(self):
        """Successors come after every target of the rounds, so their ids are known once those are counted."""
        successors = self.text.get("successors", {})
        if not isinstance(successors, dict):
            self.fail("[successors] names each successor: name = { kind = ... }")
        rounds = self.text["round"]
        count = sum(len(group) for round_ in rounds if isinstance(round_, dict) for group in round_.get("groups", [])
                    if isinstance(group, list))
        if count + len(successors) >= BLOCK:
            self.fail(f"a level holds fewer than {BLOCK} targets")
        first = target_block(self.number) + count
        return {name: first + offset for offset, name in enumerate(successors, start=1)}

    def target_row(self, target_id, target, where):
        if not isinstance(target, dict):
            self.fail(f"{where}has a target that is not a table: {target!r}")
        self.known(target, set(TARGET_KEYS), f"{where}target ")
        self.required(target, "kind", f"{where}target ")
        row = {"ID": target_id}
        for key, value in (TARGET_DEFAULTS | target).items():
            member = TARGET_KEYS[key]
            if isinstance(member, tuple):
                row |= vector(member, self.number_list(value, 3, f"{where}{target['kind']} {key}"))
            elif key == "then":
                if value not in self.successors:
                    self.fail(f"{where}{target['kind']} is followed by {value!r}, which [successors] lacks")
                row[member] = self.successors[value]
            else:
                row[member] = value
        self.rows["TargetData"].append(row)


def is_number(value):
    return isinstance(value, (int, float)) and not isinstance(value, bool)


def vector(members, values):
    """Zero members are left out, as the hand-written rows leave them."""
    return {member: value for member, value in zip(members, values) if value != 0}


def text_value(member, value):
    if member in ENUMS:
        return value
    if isinstance(value, str):
        return '"' + value.replace("\\", "\\\\").replace('"', '\\"') + '"'
    return str(value)


def row_text(table, row):
    members = sorted(row, key=ORDER[table].index)
    return "F { " + " ".join(f"{member}: {text_value(member, row[member])}" for member in members) + " }\n"


def read_levels(folder, shown):
    """Every level under `folder`, in the order of their numbers. `shown` gives the path that messages name."""
    levels = [Level(path, shown(path)) for path in sorted(folder.glob("*.toml"))] if folder.is_dir() else []
    numbers = {}
    for level in levels:
        if level.number in numbers:
            raise TableError(f"{level.shown}: level {level.number} is also {numbers[level.number]}")
        numbers[level.number] = level.shown
    return sorted(levels, key=lambda level: level.number)

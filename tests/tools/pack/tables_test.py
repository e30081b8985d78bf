"""The packer compiles the levels into their tables' rows, and refuses tables whose rows do not hold together."""

import json
import shutil
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[3]
sys.path.insert(0, str(ROOT / "tools" / "pack"))

from checks import decode  # noqa: E402
from tables import PROTO_TABLES, TableError, compile_tables, stage_files  # noqa: E402

# The TargetData rows whose templates the game reads from its folder of old targets.
OLD_TARGETS = (100001, 199999)

# A small content folder: one level on one field, a ring that a successor follows, and what they name.
FIXTURE = {
    "tables/FieldShapeData.txtpb": 'F { ID: 1 ResourceName: "Range" LoadMethod: 1 }\n',
    "tables/TargetData.txtpb": 'F { ID: 30 ResourceName: "sign" PosX: 8 PosZ: 30 }\n'
    'F { ID: -30 ResourceName: "sign" PosX: -8 PosZ: 30 }\n',
    "tables/TargetScore.txtpb": "F { ID: 1 GroupID: 1 Score: 10 }\nF { ID: 700 GroupID: 700 Score: 10 }\n",
    "tables/TargetEffectData.txtpb": 'F { ID: 1 HitSoundName: "thud" }\n',
    "tables/Bow.txtpb": 'F { ID: 200 ResourceName: "Bow_200" }\n',
    "tables/Sound.txtpb": 'F { ID: 1 name: "thud" }\n',
    # A shooting position beside the level's own, that plays the level's rounds.
    "tables/FieldData.txtpb": "F { ID: 1000 RoundFactorGroupID: 1 FieldShapeID: 1 PosX: 4 }\n",
    "tables/RoundFactorGroup.txtpb": "",
    "tables/TargetGroup.txtpb": "",
    "Scenes/Range.json": "{}",
    "Resources/Sound/thud.ogg": "",
    "Resources/Prefabs/AnimationClips/slide.clip.json": "{}",
    "Resources/Prefabs/Targets/sign.json": "{}",
    "Resources/Prefabs/Targets/ring.json": '{"components": [{"type": "TargetData", "TargetEffectID": 1, '
    '"TargetScoreAreaGroupID": 1}]}',
    "levels/001.toml": """# A ring, and another that takes its place when it is shot.
arrows = 6
medals = [10, 20, 30]
coins = [1, 2, 3]
reward = { gift_box = 200 }

[field]
shape = 1
stand = [0, 5, 0]
signs = [30]

[[round]]
wind = [2, 6]
groups = [
  [{ kind = "ring", at = [0, 0, 30], motion = "slide", die_rule = 2, then = "next" }],
  [{ kind = "ring", at = [3, 0, 30] }],
]

[successors]
next = { kind = "ring", at = [0, 0, 40] }
""",
}

# Villains against the clock: a gunman behind a shield, then a bomb thrower by a keg with a hostage.
WAVES = {
    "tables/TargetData/villains.txtpb": 'F { ID: 700 ResourceName: "gunman" }\n'
    'F { ID: 701 ResourceName: "gunman" }\nF { ID: 703 ResourceName: "gunman" }\n',
    "Resources/Prefabs/Targets/gunman.json": "{}",
    "levels/003.toml": """lives = 3
medals = [10, 20, 30]
coins = [1, 2, 3]

[field]
shape = 1

[[round]]
wind = [0, 4]

[[wave]]
seconds = 14
villains = [{ kind = "gun", x = 0, z = 32, pop_up = 0.8, attack = 7, with = "shield" }]

[[wave]]
seconds = 18
villains = [
  { kind = "bomb", x = -4, z = 36, pop_up = 0.6, attack = 8, with = "keg" },
  { kind = "hostage", x = 4.5, z = 42, pop_up = 1.4, attack = 9 },
]
""",
}

# Each fault: the file changed, the text replaced and its replacement (or text added), and what the message says.
FAULTS = [
    ("medals out of order", "levels/001.toml", "[10, 20, 30]", "[45, 40, 50]",
     "content/levels/001.toml: silver 40 is not above copper 45"),
    ("gold not above silver", "levels/001.toml", "[10, 20, 30]", "[10, 30, 30]",
     "content/levels/001.toml: gold 30 is not above silver 30"),
    ("a level's field shape", "levels/001.toml", "shape = 1", "shape = 2",
     "content/levels/001.toml: the field 1 names the FieldShapeData row 2, which is not there"),
    ("a reward bow", "levels/001.toml", "gift_box = 200", "gift_box = 300",
     "content/levels/001.toml: level 1's reward names the Bow row 300"),
    ("a distance sign", "levels/001.toml", "signs = [30]", "signs = [30, 50]",
     "content/levels/001.toml: the field 1's distance sign names the TargetData row 50"),
    ("a successor", "levels/001.toml", 'then = "next"', 'then = "after"',
     "content/levels/001.toml: round 0 ring is followed by 'after', which [successors] lacks"),
    ("a key that means nothing", "levels/001.toml", "at = [3, 0, 30]", "at = [3, 0, 30], colour = 2",
     "content/levels/001.toml: round 0 target has no key 'colour'"),
    ("a target's template", "levels/001.toml", 'kind = "ring", at = [3', 'kind = "crate", at = [3',
     "content/levels/001.toml: the target 1002 is a 'crate', which has no template Prefabs/Targets/crate"),
    ("a target's clip", "levels/001.toml", '"slide"', '"swing"',
     "content/levels/001.toml: the target 1001 plays the clip 'swing'"),
    ("a template's score group", "Resources/Prefabs/Targets/ring.json", '"TargetScoreAreaGroupID": 1',
     '"TargetScoreAreaGroupID": 2', "the target 1001's template names the TargetScore group 2"),
    ("a template's effect", "Resources/Prefabs/Targets/ring.json", '"TargetEffectID": 1', '"TargetEffectID": 5',
     "the target 1001's template names the TargetEffectData row 5"),
    ("a field shape's scene", "tables/FieldShapeData.txtpb", '"Range"', '"Nowhere"',
     "content/tables/FieldShapeData.txtpb: the field shape 1 loads 'Nowhere' by method 1"),
    ("an effect's sound", "tables/TargetEffectData.txtpb", '"thud"', '"clang"',
     "content/tables/TargetEffectData.txtpb: the target effect 1 plays the sound 'clang'"),
    ("a sound's clip", "tables/Sound.txtpb", '"thud"', '"clang"',
     "content/tables/Sound.txtpb: the sound 1 is 'clang', which is not under Sound"),
    ("a group's target", "tables/TargetGroup.txtpb", None, "F { ID: 1 GroupID: 1 TargetID: 999 }\n",
     "content/tables/TargetGroup.txtpb: the target group row 1 names the TargetData row 999"),
    ("a round's group", "tables/RoundFactorGroup.txtpb", None, 'F { ID: 1 GroupID: 900 TargetGroupID: "77" }\n',
     "content/tables/RoundFactorGroup.txtpb: the round row 1 names the TargetGroup group 77"),
    ("a field's rounds", "tables/FieldData.txtpb", "RoundFactorGroupID: 1", "RoundFactorGroupID: 5",
     "content/tables/FieldData.txtpb: the field 1000 names the RoundFactorGroup group 5"),
    ("a level's field", "tables/ChallengeData.txtpb", None,
     'F { ID: 2 FieldID: 7 ConstraintType: Count Condition: "1#2#3" }\n',
     "content/tables/ChallengeData.txtpb: level 2 names the FieldData row 7"),
    ("a successor's row", "tables/TargetData.txtpb", None,
     'F { ID: 5 ResourceName: "sign" DieRule: 2 ReID: 6 }\n',
     "content/tables/TargetData.txtpb: the target 5's successor names the TargetData row 6"),
    ("a villain that does not exist", "levels/003.toml", '"bomb"', '"sniper"',
     "content/levels/003.toml: wave 2 sends a 'sniper', which is no villain"),
    ("a wave with no villain", "levels/003.toml", "villains = [{ kind = \"gun\", x = 0, z = 32, pop_up = 0.8, attack = 7, with = \"shield\" }]",
     "villains = []",
     "content/levels/003.toml: wave 1 has no villain"),
    ("a wave of hostages alone", "levels/003.toml", '"bomb"', '"hostage"',
     "content/levels/003.toml: wave 2 holds only hostages, so it can never be cleared"),
    ("a villain's missing place", "levels/003.toml", "x = 0, z = 32", "z = 32",
     "content/levels/003.toml: wave 1 gun needs 'x'"),
    ("a villain's stand-in", "levels/003.toml", '"keg"', '"barrel"',
     "content/levels/003.toml: wave 2 bomb stands with 'barrel'"),
    ("waves in a match of arrows", "levels/003.toml", "lives = 3", "arrows = 3",
     "content/levels/003.toml: has waves, so it is played against the clock and needs 'lives'"),
    ("waves beside a round's own groups", "levels/003.toml", "wind = [0, 4]", 'groups = [[{ kind = "ring" }]]',
     "content/levels/003.toml: has waves, so its round places their stage and takes no 'groups'"),
    ("a wave's villain row", "tables/TargetData/villains.txtpb", "F { ID: 701", "F { ID: 702",
     "content/levels/003.toml: the target 3001's template Prefabs/Targets/stage_3 names the TargetData row 701"),
    ("a hand-made stage beside the waves", "Resources/Prefabs/Targets/stage_3.json", None, "{}",
     "content/levels/003.toml: its waves make Prefabs/Targets/stage_3.json, which content/Resources also holds"),
    ("a named field id that is taken", "levels/001.toml", "shape = 1", "id = 1000\nshape = 1",
     "content/levels/001.toml: the key 1000 is already used in content/tables/FieldData.txtpb"),
    ("a field row stood on that is not there", "levels/001.toml", "shape = 1\nstand = [0, 5, 0]\nsigns = [30]",
     "row = 1001", "content/levels/001.toml: [field] row = 1001 names no hand-written FieldData row"),
    ("a field row stood on, with a stand of its own", "levels/001.toml", "shape = 1", "row = 1000\nshape = 1",
     "content/levels/001.toml: [field] row = 1000 takes its shape, signs, stand from that row"),
]


def game_rows(table):
    """The rows of one of the game's own tables, as the packer compiles them from content/."""
    tables = ROOT / "content" / "tables"
    return decode(tables / "tables.proto", compile_tables(tables)[f"Config/{table}.cfg"], PROTO_TABLES[table])


class Content:
    """The fixture written out to a folder named content/, so that messages name its files as authors do."""

    def __init__(self, test, extra=None):
        self.folder = tempfile.TemporaryDirectory()
        test.addCleanup(self.folder.cleanup)
        self.content = Path(self.folder.name) / "content"
        for name, text in (FIXTURE | (extra or {})).items():
            self.write(name, text)
        shutil.copy(ROOT / "content" / "tables" / "tables.proto", self.content / "tables")

    def write(self, name, text):
        (self.content / name).parent.mkdir(parents=True, exist_ok=True)
        (self.content / name).write_text(text, encoding="utf-8")

    def change(self, name, old, new):
        path = self.content / name
        text = path.read_text(encoding="utf-8") if path.exists() else ""
        if old is not None:
            self.check_present(text, old, name)
        self.write(name, text.replace(old, new, 1) if old is not None else text + ("\n" if text else "") + new)

    @staticmethod
    def check_present(text, old, name):
        if old not in text:
            raise AssertionError(f"the fixture's {name} holds no {old!r}")

    def rows(self, table):
        schema = self.content / "tables" / "tables.proto"
        data = compile_tables(self.content / "tables")[f"Config/{table}.cfg"]
        return decode(schema, data, PROTO_TABLES[table])

    def refusal(self, test):
        """What the packer says as it refuses the content's tables."""
        with test.assertRaises(TableError) as refused:
            compile_tables(self.content / "tables")
        return str(refused.exception)


class LevelRowsTest(unittest.TestCase):
    def test_a_level_becomes_its_rows_in_its_own_block_of_ids(self):
        content = Content(self)
        self.assertEqual(
            content.rows("ChallengeData"),
            [{"ID": 1, "FieldID": 1, "ConstraintType": "Count", "ConstraintValue": 6, "Condition": "10#20#30",
              "Gold": 3, "Silver": 2, "Copper": 1, "RewardType": "GiftBox", "RewardBow": 200}])
        self.assertEqual(content.rows("FieldData")[-1],
                         {"ID": 1, "RoundFactorGroupID": 1, "FieldShapeID": 1, "PosY": 5.0, "Mark": "30"})
        self.assertEqual(content.rows("RoundFactorGroup"),
                         [{"ID": 1000, "GroupID": 1, "Round": 0, "MinWindPower": 2, "MaxWindPower": 6,
                           "TargetGroupID": "1001,1002"}])
        self.assertEqual(content.rows("TargetGroup"), [{"ID": 1001, "GroupID": 1001, "TargetID": 1001},
                                                       {"ID": 1002, "GroupID": 1002, "TargetID": 1002}])
        targets = {row["ID"]: row for row in content.rows("TargetData")}
        self.assertEqual(targets[1001]["ReID"], 1003, "the successor comes after the rounds' targets")
        self.assertEqual(targets[1001]["CtrlAniFileName"], "slide")
        self.assertEqual(targets[1003]["PosZ"], 40.0)
        self.assertEqual((targets[1002]["Life"], targets[1002]["Scale"]), (1, 1.0), "a target's defaults")

    def test_a_level_may_name_its_field_id(self):
        content = Content(self)
        content.change("levels/001.toml", "shape = 1", "id = 30031\nshape = 1")
        self.assertEqual(content.rows("ChallengeData")[0]["FieldID"], 30031)
        self.assertEqual(content.rows("FieldData")[-1]["ID"], 30031)

    def test_waves_make_the_stage_that_the_level_s_round_places(self):
        content = Content(self, WAVES)
        self.assertEqual(content.rows("RoundFactorGroup")[-1]["TargetGroupID"], "3001")
        stage = next(row for row in content.rows("TargetData") if row["ID"] == 3001)
        self.assertEqual(stage["ResourceName"], "stage_3")
        self.assertEqual(content.rows("ChallengeData")[-1]["ConstraintType"], "TimeRound")
        template = json.loads(stage_files(content.content)["Prefabs/Targets/stage_3.json"])
        waves = template["components"]["TargetChild"]
        self.assertEqual(waves, {"nodes": ["spawns/spawn1", "spawns/spawn2", "spawns/spawn3"],
                                 "roundTargetIds": ["700", "701#703"], "roundIntervals": [14, 18]})
        spawns = template["children"][0]["children"]
        self.assertEqual([spawn["position"] for spawn in spawns], [[0, 0, 32], [-4, 0, 36], [4.5, 0, 42]])
        self.assertEqual(spawns[1]["components"]["TerroristController"], {"appearDelay": 0.6, "fireInterval": 8})
        self.assertEqual([[child["name"] for child in spawn["children"]] for spawn in spawns],
                         [["shield", "shield_broken"], ["keg"], []])

    def test_a_level_may_stand_on_a_hand_written_field_row_with_rounds_of_its_own(self):
        content = Content(self)
        level = FIXTURE["levels/001.toml"].replace("shape = 1\nstand = [0, 5, 0]\nsigns = [30]", "row = 1000")
        content.write("levels/002.toml", level)
        self.assertEqual(content.rows("ChallengeData")[1]["FieldID"], 1000)
        stands = [row for row in content.rows("FieldData") if row["ID"] == 1000]
        self.assertEqual(stands, [{"ID": 1000, "RoundFactorGroupID": 2, "FieldShapeID": 1, "PosX": 4.0}],
                         "the level's row takes the hand-written one's place, with the level's rounds")
        content.write("levels/003.toml", level)
        self.assertIn("content/levels/003.toml: the field row 1000 is stood on by content/levels/002.toml already",
                      content.refusal(self))

    def test_no_level_s_targets_take_the_ids_of_old_targets(self):
        content = Content(self)
        for number in (99, 100, 150):
            content.write(f"levels/{number:03}.toml", FIXTURE["levels/001.toml"])
        targets = {row["ID"] for row in content.rows("TargetData")}
        self.assertTrue({99001, 99003, 200001, 200003, 250002} <= targets, "levels from 100 on take shifted ids")
        groups = {row["TargetID"] for row in content.rows("TargetGroup")}
        self.assertTrue({200001, 200002} <= groups, "a group names the shifted target")
        own = {row["ID"] for row in game_rows("TargetData")}
        for rows, where in ((targets, "a level from 100 on"), (own, "the game's own")):
            self.assertFalse([id for id in rows if OLD_TARGETS[0] <= id <= OLD_TARGETS[1]], where)

    def test_the_game_s_own_content_compiles(self):
        levels = game_rows("ChallengeData")
        self.assertEqual([row["ID"] for row in levels], list(range(1, len(levels) + 1)), "levels run from 1 on")


class RefusedTablesTest(unittest.TestCase):
    def test_each_fault_is_refused_and_named(self):
        for case, name, old, new, message in FAULTS:
            with self.subTest(case):
                content = Content(self, WAVES)
                content.change(name, old, new)
                self.assertIn(message, content.refusal(self))


if __name__ == "__main__":
    unittest.main()

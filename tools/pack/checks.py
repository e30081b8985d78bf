"""Refuses tables whose rows do not hold together: an id that names no row, an asset that the package lacks,
medal thresholds out of order. Each message names the file, and the level or row, that is wrong."""

import codecs
import json
import re
import subprocess

from errors import TableError

# A distance sign stands every SIGN_STEP from FIRST_SIGN up to a field's farthest mark, one row a side.
FIRST_SIGN, SIGN_STEP = 30, 20
# What a template's TargetData takes when it names no effect or score group.
DEFAULT_EFFECT, DEFAULT_SCORE_GROUP = 1, 1
NO_EFFECT = 0


def decode(schema, data, message):
    """The rows of one encoded table as maps of their members, read back from protoc's text form."""
    command = ["protoc", f"--proto_path={schema.parent}", f"--decode=QV.Protobuf.{message}", schema.name]
    result = subprocess.run(command, input=data, capture_output=True, check=True)
    rows, row = [], None
    for line in result.stdout.decode().splitlines():
        line = line.strip()
        if line == "F {":
            row = {}
        elif line == "}":
            rows.append(row)
        elif row is not None and ": " in line:
            member, value = line.split(": ", 1)
            row[member] = member_value(value)
    return rows


def member_value(text):
    if text.startswith('"'):
        return codecs.escape_decode(text[1:-1].encode())[0].decode("utf-8")
    for kind in (int, float):
        try:
            return kind(text)
        except ValueError:
            pass
    return text  # an enumeration's name


def is_empty(name):
    """How the game reads a name that is not given."""
    return not name or name == "none"


def listed(text, separator=","):
    return [] if is_empty(text) else [item.strip() for item in text.split(separator)]


class Assets:
    """What content/ holds, by the names that rows give: a path without its suffixes."""

    def __init__(self, content, made):
        self.resources = content / "Resources"
        self.scenes = content / "Scenes"
        self.bundles = content / "bundles"
        self.made = made

    def has(self, path, suffix):
        return (suffix == ".json" and path in self.made) or (self.resources / (path + suffix)).is_file()

    def template(self, path):
        return self.has(path, ".json")

    def clip(self, path):
        return self.has(path, ".clip.json")

    def sound(self, name):
        base = name.split("@")[0]
        return any((self.resources / "Sound").glob(glob_escape(base) + ".*"))

    def scene(self, name):
        return (self.scenes / (name + ".json")).is_file()

    def bundle(self, name):
        return (self.bundles / "BG" / (name + ".ab")).is_dir()

    def template_json(self, path):
        if path in self.made:
            return self.made[path]
        try:
            return json.loads((self.resources / (path + ".json")).read_text(encoding="utf-8"))
        except (OSError, ValueError):
            return None


def glob_escape(name):
    return re.sub(r"([*?[])", r"[\1]", name)


class Checker:
    def __init__(self, rows, content, made):
        self.rows, self.assets = rows, Assets(content, made)
        self.ids = {table: {row.get("ID") for _, row in table_rows} for table, table_rows in rows.items()}
        grouped = ("RoundFactorGroup", "TargetGroup", "TargetScore")
        self.groups = {table: {row.get("GroupID") for _, row in rows[table]} for table in grouped}

    def each(self, table):
        for origin, row in self.rows[table]:
            yield (lambda message, origin=origin: self.fail(origin, message)), row

    @staticmethod
    def fail(origin, message):
        raise TableError(f"{origin}: {message}")

    def needs_row(self, fail, what, table, key, kind="ID"):
        known = self.ids[table] if kind == "ID" else self.groups[table]
        if key not in known:
            fail(f"{what} names the {table} {'row' if kind == 'ID' else 'group'} {key}, which is not there")

    def levels(self):
        for fail, row in self.each("ChallengeData"):
            what = f"level {row['ID']}"
            self.needs_row(fail, what, "FieldData", row.get("FieldID", 0))
            if row.get("RewardType") == "GiftBox" or row.get("RewardBow", 0):
                self.needs_row(fail, f"{what}'s reward", "Bow", row.get("RewardBow", 0))
            medals = listed(row.get("Condition", ""), "#")
            if len(medals) != 3 or not all(re.fullmatch(r"-?\d+", medal) for medal in medals):
                fail(f"{what} has the thresholds {row.get('Condition', '')!r}, not copper#silver#gold")
            for (lower, low), (name, high) in zip(zip(("copper", "silver"), medals), zip(("silver", "gold"), medals[1:])):
                if int(high) <= int(low):
                    fail(f"{name} {high} is not above {lower} {low}")

    def fields(self):
        for fail, row in self.each("FieldData"):
            what = f"the field {row['ID']}"
            self.needs_row(fail, what, "RoundFactorGroup", row.get("RoundFactorGroupID", 0), "GroupID")
            self.needs_row(fail, what, "FieldShapeData", row.get("FieldShapeID", 0))
            marks = listed(row.get("Mark", "").split("@")[0])
            if not marks:
                continue
            if not re.fullmatch(r"\d+", marks[-1]):
                fail(f"{what} has the marks {row['Mark']!r}, which end in no whole distance")
            for distance in range(FIRST_SIGN, int(marks[-1]) + 1, SIGN_STEP):
                for side in (distance, -distance):
                    self.needs_row(fail, f"{what}'s distance sign", "TargetData", side)

    def rounds(self):
        for fail, row in self.each("RoundFactorGroup"):
            for group in listed(row.get("TargetGroupID", "")):
                if not re.fullmatch(r"-?\d+", group):
                    fail(f"the round row {row['ID']} names the target group {group!r}, which is not a number")
                self.needs_row(fail, f"the round row {row['ID']}", "TargetGroup", int(group), "GroupID")
        for fail, row in self.each("TargetGroup"):
            self.needs_row(fail, f"the target group row {row['ID']}", "TargetData", row.get("TargetID", 0))

    def targets(self):
        for fail, row in self.each("TargetData"):
            what = f"the target {row['ID']}"
            template = "Prefabs/Targets/" + row.get("ResourceName", "")
            if not self.assets.template(template):
                fail(f"{what} is a {row.get('ResourceName', '')!r}, which has no template {template}")
            for member in ("CtrlAniFileName", "Hit", "Death"):
                clip = row.get(member, "")
                if not is_empty(clip) and not self.assets.clip("Prefabs/AnimationClips/" + clip):
                    fail(f"{what} plays the clip {clip!r}, which is not under Prefabs/AnimationClips")
            if row.get("DieRule", 0) and row.get("ReID", 0) > 0:
                self.needs_row(fail, f"{what}'s successor", "TargetData", row["ReID"])
            self.template_rows(fail, what, template)
        for fail, row in self.each("TargetShapeData"):
            if not self.assets.template("Prefabs/Targets/" + row.get("ResourceName", "")):
                fail(f"the target shape {row['ID']} has no template Prefabs/Targets/{row.get('ResourceName', '')}")

    def template_rows(self, fail, what, template):
        """A target's template names its effects, its score rings and, for a stage, the targets of its waves."""
        for component in components(self.assets.template_json(template)):
            if "TargetEffectID" in component or "TargetScoreAreaGroupID" in component:
                effect = component.get("TargetEffectID", DEFAULT_EFFECT)
                if effect != NO_EFFECT:
                    self.needs_row(fail, f"{what}'s template", "TargetEffectData", effect)
                score = component.get("TargetScoreAreaGroupID", DEFAULT_SCORE_GROUP)
                self.needs_row(fail, f"{what}'s template", "TargetScore", score, "GroupID")
            for wave in component.get("roundTargetIds", []) if isinstance(component.get("roundTargetIds"), list) else []:
                for target in listed(str(wave), "#"):
                    self.needs_row(fail, f"{what}'s template {template}", "TargetData", int(target))

    def scenery_and_sounds(self):
        for fail, row in self.each("FieldShapeData"):
            what, name = f"the field shape {row['ID']}", row.get("ResourceName", "")
            method = row.get("LoadMethod", 0)
            found = {0: lambda: self.assets.template("UnPack/" + name), 1: lambda: self.assets.scene(name),
                     2: lambda: self.assets.bundle(name)}.get(method, lambda: False)()
            if not found:
                fail(f"{what} loads {name!r} by method {method}, and the package has no such scenery")
            sound = row.get("EnvSoundName", "")
            if not is_empty(sound) and not self.assets.sound(sound):
                fail(f"{what} plays the sound {sound!r}, which is not under Sound")
            for intro in listed(row.get("AttendAnim", ""), "#"):
                if not self.assets.clip("Prefabs/Environment/" + intro):
                    fail(f"{what} plays the intro {intro!r}, which is not under Prefabs/Environment")
        for fail, row in self.each("TargetEffectData"):
            what = f"the target effect {row['ID']}"
            for member in ("ActivateEffName", "DeathEffName", "HitEffName"):
                for name in listed(row.get(member, "")):
                    if not self.assets.template("Prefabs/Effect/effects/" + name):
                        fail(f"{what} shows {name!r}, which is not under Prefabs/Effect/effects")
            for member in ("ActivateSoundName", "DeathSoundName", "HitSoundName", "HitBaseSoundName"):
                for name in listed(row.get(member, "")):
                    if not self.assets.sound(name):
                        fail(f"{what} plays the sound {name!r}, which is not under Sound")
        for fail, row in self.each("Sound"):
            if not self.assets.sound(row.get("name", "")):
                fail(f"the sound {row['ID']} is {row.get('name', '')!r}, which is not under Sound")


def components(node):
    """Every object in a template's text that could be a component: each dictionary, at any depth."""
    if isinstance(node, dict):
        yield node
        for value in node.values():
            yield from components(value)
    elif isinstance(node, list):
        for value in node:
            yield from components(value)


def check_tables(rows, content, made=None):
    """`rows` maps each protocol-buffer table to its rows, each with the file (or level) it comes from.
    `made` holds the templates that the build makes, by their path under Resources without ".json"."""
    checker = Checker(rows, content, made or {})
    checker.levels()
    checker.fields()
    checker.rounds()
    checker.targets()
    checker.scenery_and_sounds()

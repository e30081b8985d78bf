"""Compiles the text under content/tables/ into the files that the game reads."""

import json
import re
import subprocess
from pathlib import Path

from checks import check_tables, decode
from errors import TableError
from levels import read_levels, row_text
from stages import stage_path, stage_text

SCHEMA = "tables.proto"

# The root message of each protocol-buffer table.
PROTO_TABLES = {
    "ChallengeData": "ProChallengeDataFamilly",
    "FieldData": "ProFieldDataFamliy",
    "FieldShapeData": "ProFieldShapeFamliy",
    "RoundFactorGroup": "ProRoundFactorGFamliy",
    "TargetGroup": "ProTarGroupFamily",
    "TargetData": "ProTargetDataFamily",
    "TargetShapeData": "ProTargetShapeFamily",
    "TargetEffectData": "ProTargetEffectFamily",
    "TargetScore": "ProTargetScoreFamily",
    "Sound": "ProSoundFamily",
    "Bow": "ProBowFamilly",
    "Crosshair": "ProCrossFireFamilly",
    "Arrow": "ProArrowCfgFamilly",
    "ItemEffect": "ProItemEffFamilly",
}

# The member that identifies a row of each JSON table. Every table under text/ goes by "ID".
JSON_TABLES = {"AimParam": "ID", "TargetAnimMissing": "asset_fname", "TargetMissing": "name", "Terrorist": "ID"}


def sources(folder, table, suffix):
    """A table is one file, or a folder of files that are joined in the order of their names, or both."""
    single = folder / (table + suffix)
    return ([single] if single.is_file() else []) + sorted((folder / table).rglob("*" + suffix))


def claim(owners, key, source):
    """The game would let the later of two rows win in silence, which is never what their authors meant."""
    if key in owners:
        raise TableError(f"{source}: the key {key} is already used in {owners[key]}")
    owners[key] = source


def encode(schema, message, text, shown):
    command = ["protoc", f"--proto_path={schema.parent}", f"--encode=QV.Protobuf.{message}", schema.name]
    result = subprocess.run(command, input=text.encode(), capture_output=True, check=False)
    if result.returncode != 0:
        raise TableError(result.stderr.decode().replace("input:", f"{shown}:").strip())
    return result.stdout


class Chunk:
    """Rows from one place: a hand-written file, or the levels' rows of one table (each from its level's file)."""

    def __init__(self, shown, text, origins=None):
        self.shown, self.text, self.origins = shown, text, origins
        self.message, self.data = "", b""

    def origin(self, row):
        return self.origins.get(row.get("ID"), self.shown) if self.origins else self.shown


class Shown:
    """Names a file in messages by its path from the folder that holds content/, as its authors know it."""

    def __init__(self, content):
        self.root = content.resolve().parent

    def __call__(self, path):
        path = Path(path).resolve()
        return path.relative_to(self.root).as_posix() if path.is_relative_to(self.root) else str(path)


def proto_chunks(schema, folder, table, shown, levels=()):
    chunks = [Chunk(shown(source), source.read_text(encoding="utf-8")) for source in sources(folder, table, ".txtpb")]
    if table == "FieldData":
        chunks = stand_on_rows(schema, chunks, levels)
    if made := [(level, row) for level in levels for row in level.rows.get(table, [])]:
        text = "".join(row_text(table, row) for _, row in made)
        chunks.append(Chunk("content/levels", text, {row["ID"]: level.shown for level, row in made}))
    owners = {}
    for chunk in chunks:
        if chunk.origins:
            for key, origin in chunk.origins.items():
                claim(owners, key, origin)
            continue
        code = re.sub(r'"(?:\\.|[^"\\])*"|#.*', '""', chunk.text)
        for key in re.findall(r"\bID\s*:\s*(-?\d+)", code):
            claim(owners, int(key), chunk.shown)
    for chunk in chunks:
        chunk.message = PROTO_TABLES[table]
        chunk.data = encode(schema, chunk.message, chunk.text, chunk.shown)
    return chunks


def stand_on_rows(schema, chunks, levels):
    """A level may stand on a hand-written field row, such as a stand that an intro jumps down to: its own row
    takes that row's id and place, with that row's shape, stand, turn and signs and the level's rounds."""
    wanted = {}
    for level in levels:
        if level.stands_on is not None:
            if level.stands_on in wanted:
                raise TableError(f"{level.shown}: the field row {level.stands_on} is stood on by "
                                 f"{wanted[level.stands_on].shown} already")
            wanted[level.stands_on] = level
    if not wanted:
        return chunks
    message = PROTO_TABLES["FieldData"]
    kept, found = [], {}
    for chunk in chunks:
        rows = decode(schema, encode(schema, message, chunk.text, chunk.shown), message)
        if not any(row.get("ID") in wanted for row in rows):
            kept.append(chunk)
            continue
        found |= {row["ID"]: row for row in rows if row.get("ID") in wanted}
        kept.append(Chunk(chunk.shown, "".join(row_text("FieldData", row) for row in rows if row.get("ID") not in wanted)))
    for key, level in wanted.items():
        if key not in found:
            raise TableError(f"{level.shown}: [field] row = {key} names no hand-written FieldData row")
        level.rows["FieldData"][0] |= {member: value for member, value in found[key].items()
                                       if member not in ("ID", "RoundFactorGroupID")}
    return kept


def proto_table(chunks):
    return b"".join(chunk.data for chunk in chunks)


def json_rows(folder, table, key):
    rows, owners = {}, {}
    for source in sources(folder, table, ".json"):
        try:
            for row in json.loads(source.read_text(encoding="utf-8")):
                claim(owners, row[key], source)
                rows[row[key]] = row
        except (ValueError, KeyError, TypeError) as error:
            raise TableError(f'{source}: not a list of rows that each have "{key}": {error}') from error
    return rows


def json_lines(rows):
    return "".join(json.dumps(row, separators=(",", ":")) + "\n" for row in rows.values()).encode()


def default_tables(folder, chunks):
    languages = {f"text/{path.stem}": "ID" for path in folder.glob("text/text_*")}
    tables = {table: proto_table(chunks[table]) for table in PROTO_TABLES}
    for table, key in (JSON_TABLES | languages).items():
        tables[table] = json_lines(json_rows(folder, table, key))
    return tables


def variant_tables(defaults, changed):
    """A group's text holds only what differs: whole rows of a protocol-buffer table, members of a JSON one."""
    return {table: defaults[table] + proto_table(chunks) for table, chunks in changed.items() if chunks}


def variant_json_tables(folder, variant):
    tables = {}
    for table, key in JSON_TABLES.items():
        if changes := json_rows(variant, table, key):
            rows = json_rows(folder, table, key)
            tables[table] = json_lines(rows | {name: rows.get(name, {}) | row for name, row in changes.items()})
    return tables


def refuse_strays(folder, others=()):
    for path in folder.iterdir():
        if path.stem not in PROTO_TABLES | JSON_TABLES and path.name not in others:
            raise TableError(f"{path}: there is no such table")


def rows_of(schema, chunks):
    """Each row of the table as a map of its members, with the file (or level) that it comes from."""
    return [(chunk.origin(row), row) for chunk in chunks for row in decode(schema, chunk.data, chunk.message)]


def made_templates(content, levels):
    """The templates that the levels make (their stages), by their path under Resources. A hand-made file of
    the same path would be hidden by the made one, so it is refused."""
    made = {}
    for level in levels:
        if level.stage is not None:
            path = stage_path(level.number)
            if (content / "Resources" / path).exists():
                level.fail(f"its waves make {path}, which content/Resources also holds")
            made[path] = level.stage
    return made


def stage_files(content):
    """The stage templates that the package holds beside content/Resources, as the bytes of their files."""
    levels = read_levels(content / "levels", Shown(content))
    return {path: stage_text(template) for path, template in made_templates(content, levels).items()}


def compile_tables(folder):
    """Every table's file, by its path inside "ReadWritePath". The levels come from content/levels/ beside
    the tables, and the rows are checked against each other and against the assets under content/Resources/."""
    content = folder.parent
    shown = Shown(content)
    variants = sorted(folder.glob("v[0-9]*"))
    refuse_strays(folder, [SCHEMA, "Engine.json", "text"] + [variant.name for variant in variants])
    levels = read_levels(content / "levels", shown)
    made = {path.removesuffix(".json"): template for path, template in made_templates(content, levels).items()}
    schema = folder / SCHEMA
    chunks = {table: proto_chunks(schema, folder, table, shown, levels) for table in PROTO_TABLES}
    check_tables({table: rows_of(schema, table_chunks) for table, table_chunks in chunks.items()}, content, made)
    defaults = default_tables(folder, chunks)
    files = {f"Config/{table}.cfg": data for table, data in defaults.items()}
    for variant in variants:
        refuse_strays(variant)
        changed = {table: proto_chunks(schema, variant, table, shown) for table in PROTO_TABLES}
        if any(changed.values()):
            # A group plays its own rows where it has them, so those too must hold together.
            check_tables({table: rows_of(schema, chunks[table] + changed[table]) for table in PROTO_TABLES}, content,
                         made)
        for table, data in variant_tables(defaults, changed).items():
            files[f"{variant.name}/{table}.cfg"] = data
        for table, data in variant_json_tables(folder, variant).items():
            files[f"{variant.name}/{table}.cfg"] = data
    return files

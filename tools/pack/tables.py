"""Compiles the text under content/tables/ into the files that the game reads."""

import json
import re
import subprocess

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


class TableError(Exception):
    """Something wrong in a table's text. The message names the file."""


def sources(folder, table, suffix):
    """A table is one file, or a folder of files that are joined in the order of their names, or both."""
    single = folder / (table + suffix)
    return ([single] if single.is_file() else []) + sorted((folder / table).rglob("*" + suffix))


def claim(owners, key, source):
    """The game would let the later of two rows win in silence, which is never what their authors meant."""
    if key in owners:
        raise TableError(f"{source}: the key {key} is already used in {owners[key]}")
    owners[key] = source


def encode(schema, message, source):
    command = ["protoc", f"--proto_path={schema.parent}", f"--encode=QV.Protobuf.{message}", schema.name]
    result = subprocess.run(command, input=source.read_bytes(), capture_output=True, check=False)
    if result.returncode != 0:
        raise TableError(result.stderr.decode().replace("input:", f"{source}:").strip())
    return result.stdout


def proto_table(schema, folder, table):
    owners = {}
    files = sources(folder, table, ".txtpb")
    for source in files:
        code = re.sub(r'"(?:\\.|[^"\\])*"|#.*', '""', source.read_text(encoding="utf-8"))
        for key in re.findall(r"\bID\s*:\s*(-?\d+)", code):
            claim(owners, int(key), source)
    return b"".join(encode(schema, PROTO_TABLES[table], source) for source in files)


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


def default_tables(folder):
    schema = folder / SCHEMA
    languages = {f"text/{path.stem}": "ID" for path in folder.glob("text/text_*")}
    tables = {table: proto_table(schema, folder, table) for table in PROTO_TABLES}
    for table, key in (JSON_TABLES | languages).items():
        tables[table] = json_lines(json_rows(folder, table, key))
    return tables


def variant_tables(folder, variant, defaults):
    """A group's text holds only what differs: whole rows of a protocol-buffer table, members of a JSON one."""
    tables = {}
    for table in PROTO_TABLES:
        if changes := proto_table(folder / SCHEMA, variant, table):
            tables[table] = defaults[table] + changes
    for table, key in JSON_TABLES.items():
        if changes := json_rows(variant, table, key):
            rows = json_rows(folder, table, key)
            tables[table] = json_lines(rows | {name: rows.get(name, {}) | row for name, row in changes.items()})
    return tables


def refuse_strays(folder, others=()):
    for path in folder.iterdir():
        if path.stem not in PROTO_TABLES | JSON_TABLES and path.name not in others:
            raise TableError(f"{path}: there is no such table")


def compile_tables(folder):
    """Every table's file, by its path inside "ReadWritePath"."""
    variants = sorted(folder.glob("v[0-9]*"))
    refuse_strays(folder, [SCHEMA, "Engine.json", "text"] + [variant.name for variant in variants])
    defaults = default_tables(folder)
    files = {f"Config/{table}.cfg": data for table, data in defaults.items()}
    for variant in variants:
        refuse_strays(variant)
        for table, data in variant_tables(folder, variant, defaults).items():
            files[f"{variant.name}/{table}.cfg"] = data
    return files

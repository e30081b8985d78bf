"""Writing files under content/."""

import json
import struct
import zlib
from pathlib import Path

import numpy

CONTENT = Path(__file__).resolve().parents[2] / "content"
RESOURCES = CONTENT / "Resources"
LINE_WIDTH = 118


def output_path(path):
    """A path from content/Resources (or an absolute one), with its folder made."""
    path = RESOURCES / path
    path.parent.mkdir(parents=True, exist_ok=True)
    return path


def write_json(path, value):
    """Writes JSON for a person to read: short numbers, and on one line whatever fits on one."""
    output_path(path).write_text(_layout(_tidy(value), "", 0) + "\n")


def write_png(path, pixels):
    """Writes rows (top first) of RGB or RGBA values from 0 to 1."""
    pixels = (numpy.clip(pixels, 0, 1) * 255 + 0.5).astype(numpy.uint8)
    height, width, channels = pixels.shape
    steps = numpy.diff(pixels, axis=1, prepend=numpy.uint8(0))
    rows = b"".join(b"\1" + row.tobytes() for row in steps)
    header = struct.pack(">IIBBBBB", width, height, 8, {3: 2, 4: 6}[channels], 0, 0, 0)
    chunks = [b"IHDR" + header, b"IDAT" + zlib.compress(rows, 9), b"IEND"]
    body = b"".join(struct.pack(">I", len(c) - 4) + c + struct.pack(">I", zlib.crc32(c)) for c in chunks)
    output_path(path).write_bytes(b"\x89PNG\r\n\x1a\n" + body)


def _tidy(value):
    if isinstance(value, dict):
        return {key: _tidy(item) for key, item in value.items()}
    if isinstance(value, float):
        value = round(value, 4)
        return int(value) if value.is_integer() else value
    if value is None or isinstance(value, (str, int)):
        return value
    return [_tidy(item) for item in value]


def _layout(value, indent, key_width):
    line = json.dumps(value, ensure_ascii=False)
    if len(indent) + key_width + len(line) <= LINE_WIDTH or not isinstance(value, (dict, list)):
        return line
    inner = indent + "  "
    if isinstance(value, dict):
        items = [f"{json.dumps(key)}: {_layout(item, inner, len(key) + 4)}" for key, item in value.items()]
    else:
        items = [_layout(item, inner, 0) for item in value]
    return f"{line[0]}\n" + ",\n".join(inner + item for item in items) + f"\n{indent}{line[-1]}"

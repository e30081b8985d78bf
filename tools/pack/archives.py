"""Makes the two archives that the game unpacks at its first start, and the "Engine.cfg" that describes them."""

import hashlib
import io
import json
import zipfile
from pathlib import Path

from tables import compile_tables


def zipped(files, prefix=""):
    """The same files always give the same bytes: sorted, and with the format's earliest date."""
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w") as archive:
        for name in sorted(files):
            entry = zipfile.ZipInfo(prefix + name)
            entry.external_attr = 0o644 << 16
            archive.writestr(entry, files[name], zipfile.ZIP_DEFLATED)
    return buffer.getvalue()


def contents(folder):
    return {path.relative_to(folder).as_posix(): path.read_bytes() for path in folder.rglob("*") if path.is_file()}


def bundles(folder):
    """Each folder whose name ends in ".ab" becomes the bundle of that path."""
    return {path.relative_to(folder).as_posix(): zipped(contents(path)) for path in folder.rglob("*.ab")}


def version_code(archive):
    """A positive 32-bit number that changes with the archive, so an install never keeps stale files."""
    return int.from_bytes(hashlib.sha256(archive).digest()[:4], "big") >> 1


def streaming_assets(content):
    tables = zipped(compile_tables(content / "tables"), "ReadWritePath/")
    assets = zipped(bundles(content / "bundles"), "StreamingAssets/")
    engine = json.loads((content / "tables" / "Engine.json").read_text(encoding="utf-8"))
    engine |= {"CfgVersionCode": version_code(tables), "ResVersionCode": version_code(assets)}
    return {
        "ReadWritePath.zip": tables,
        "StreamingAssets.zip": assets,
        "ReadWritePath/Config/Engine.cfg": json.dumps(engine, indent=2).encode() + b"\n",
    }


def fingerprint(folders):
    files = sorted(path for folder in folders for path in folder.rglob("*") if path.is_file())
    facts = [(str(path), path.stat().st_size, path.stat().st_mtime_ns) for path in files]
    return hashlib.sha256(repr(facts).encode()).hexdigest()


PACKED = ("ReadWritePath.zip", "StreamingAssets.zip", "ReadWritePath/Config/Engine.cfg")


def pack_archives(content, out, stamp):
    """Does nothing when `stamp` shows that no source has changed since the last time, and all is still there."""
    # The tables are checked against the assets, so a removed asset must pack them again.
    sources = ["tables", "levels", "bundles", "Resources", "Scenes"]
    current = fingerprint([content / folder for folder in sources] + [Path(__file__).parent])
    if all((out / name).is_file() for name in PACKED) and stamp.is_file() and stamp.read_text() == current:
        return
    packed = streaming_assets(content)
    assert set(packed) == set(PACKED)
    for name, data in packed.items():
        (out / name).parent.mkdir(parents=True, exist_ok=True)
        (out / name).write_bytes(data)
    stamp.write_text(current)

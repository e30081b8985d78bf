"""Packs content/ into the folder that the game runs from."""

import argparse
import shutil
import sys
from pathlib import Path

from archives import pack_archives
from tables import TableError, stage_files

FONTS = ("Lato-Black.ttf", "Lato-Bold.ttf", "Lato-Regular.ttf")


def files_under(folder):
    return sorted(path for path in folder.rglob("*") if path.is_file())


def is_current(target, source):
    if not target.is_file():
        return False
    if isinstance(source, bytes):
        return target.read_bytes() == source
    ours, theirs = target.stat(), source.stat()
    return (ours.st_size, ours.st_mtime_ns) == (theirs.st_size, theirs.st_mtime_ns)


def mirror(sources, out):
    """Makes `out` hold exactly `sources`, a map from a path inside it to the file to copy there, or to the
    bytes of a file that the build makes."""
    for stale in files_under(out):
        if stale.relative_to(out) not in sources:
            stale.unlink()
    for name, source in sources.items():
        target = out / name
        if not is_current(target, source):
            target.parent.mkdir(parents=True, exist_ok=True)
            if isinstance(source, bytes):
                target.write_bytes(source)
            else:
                shutil.copy2(source, target)


def listing(folder):
    return {path.relative_to(folder): path for path in files_under(folder)}


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--content", type=Path, required=True)
    parser.add_argument("--fonts", type=Path, required=True)
    parser.add_argument("--out", type=Path, required=True)
    args = parser.parse_args()

    fonts = {Path("Fonts", name): args.fonts / name for name in FONTS}
    try:
        stages = {Path(path): data for path, data in stage_files(args.content).items()}
        mirror(listing(args.content / "Resources") | fonts | stages, args.out / "Resources")
        mirror(listing(args.content / "Scenes"), args.out / "Scenes")
        shutil.copy2(args.content / "settings.json", args.out / "settings.json")
        pack_archives(args.content, args.out / "StreamingAssets", stamp=args.out.with_suffix(".stamp"))
    except TableError as error:
        sys.exit(str(error))


if __name__ == "__main__":
    main()

"""Packs content/ into the folder that the game runs from."""

import argparse
import shutil
import sys
from pathlib import Path

from archives import pack_archives
from tables import TableError

FONTS = ("Lato-Black.ttf", "Lato-Bold.ttf", "Lato-Regular.ttf")


def files_under(folder):
    return sorted(path for path in folder.rglob("*") if path.is_file())


def is_current(target, source):
    if not target.exists():
        return False
    ours, theirs = target.stat(), source.stat()
    return (ours.st_size, ours.st_mtime_ns) == (theirs.st_size, theirs.st_mtime_ns)


def mirror(sources, out):
    """Makes `out` hold exactly `sources`, a map from a path inside it to the file to copy there."""
    for stale in files_under(out):
        if stale.relative_to(out) not in sources:
            stale.unlink()
    for name, source in sources.items():
        target = out / name
        if not is_current(target, source):
            target.parent.mkdir(parents=True, exist_ok=True)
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
    mirror(listing(args.content / "Resources") | fonts, args.out / "Resources")
    mirror(listing(args.content / "Scenes"), args.out / "Scenes")
    shutil.copy2(args.content / "settings.json", args.out / "settings.json")
    try:
        pack_archives(args.content, args.out / "StreamingAssets", stamp=args.out.with_suffix(".stamp"))
    except TableError as error:
        sys.exit(str(error))


if __name__ == "__main__":
    main()

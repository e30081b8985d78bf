"""What scripts/art runs inside Blender.

An area is a folder of art/ whose make.py has ASSETS, a dictionary from an asset's name to the
function that makes it. Each function starts with an empty Blender scene.
"""

import importlib
import sys
from pathlib import Path

ART = Path(__file__).resolve().parent
sys.dont_write_bytecode = True
sys.path.insert(0, str(ART))

import kit  # noqa: E402

AREAS = sorted(path.parent.name for path in ART.glob("*/make.py"))


def assets_of(area):
    if area not in AREAS:
        sys.exit(f"There is no area '{area}'. The areas are: {', '.join(AREAS)}")
    return importlib.import_module(f"{area}.make").ASSETS


def make(area, names):
    assets = assets_of(area)
    for name in names:
        if name not in assets:
            sys.exit(f"{area} has no asset '{name}'. It has: {', '.join(assets)}")
    for name in names or assets:
        print(f"Making {area} {name}", flush=True)
        kit.clear_scene()
        assets[name]()


def main(arguments):
    if arguments == ["--list"]:
        for area in AREAS:
            print(f"{area}: {' '.join(assets_of(area))}")
    elif arguments:
        make(arguments[0], arguments[1:])
    else:
        for area in AREAS:
            make(area, [])


main(sys.argv[sys.argv.index("--") + 1:])

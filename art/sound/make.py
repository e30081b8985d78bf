"""Every sound of the game, by the name that it is played by."""

import subprocess
from functools import partial
from pathlib import Path

from . import ambience, bow, crowd, impacts, interface, music, voice  # noqa: F401; each adds to the catalogue
from .catalogue import sounds
from .synth import RATE, seed

FOLDER = Path(__file__).resolve().parents[2] / "content/Resources/Sound"
QUALITY = "3"


def make(name):
    seed(name)
    signal = sounds[name]()
    channels = signal.shape[1] if signal.ndim > 1 else 1
    # A fixed serial number makes the same samples give the same file.
    subprocess.run(["oggenc", "--quiet", "--raw", "--raw-chan", str(channels), "--raw-rate", str(RATE),
                    "--quality", QUALITY, "--serial", "1", "--output", FOLDER / f"{name}.ogg", "-"],
                   input=(signal * 32767).round().astype("<i2").tobytes(), check=True)


ASSETS = {name: partial(make, name) for name in sounds}

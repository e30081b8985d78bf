"""Makes the tiling noise that the sky, the water and the glow shaders share.

Red is the thickness of clouds, green how much they shade themselves, and blue an unrelated ripple.
"""

import struct
import zlib
from pathlib import Path

import numpy as np

SIZE = 512
OUT = Path(__file__).resolve().parents[2] / "content/Resources/Shaders/noise.png"


def noise(seed, lowest, highest, roughness):
    """Random waves of `lowest` to `highest` cycles a tile, with mean 0 and deviation 1."""
    cycles = np.hypot(*np.meshgrid(*[np.fft.fftfreq(SIZE, 1 / SIZE)] * 2))
    weight = np.maximum(cycles, lowest) ** (roughness - 3) * np.exp(-((cycles / highest) ** 2))
    weight *= np.minimum(cycles / lowest, 1) ** 2
    white = np.random.default_rng(seed).normal(size=(SIZE, SIZE))
    field = np.fft.ifft2(np.fft.fft2(white) * weight).real
    return field / field.std()


def write_png(path, rgb):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    rows = b"".join(b"\0" + row.tobytes() for row in (np.clip(rgb, 0, 1) * 255).round().astype(np.uint8))
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 2, 0, 0, 0)
    chunks = chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunks)


def main():
    clouds = 0.5 + 0.17 * noise(7, 5, 70, 1.05)
    shade = 0.1 + 0.3 * noise(7, 5, 24, 1.05) + 0.14 * noise(8, 12, 50, 1)
    ripples = 0.5 + 0.17 * noise(9, 10, 60, 1.2)
    write_png(OUT, np.dstack([clouds, shade, ripples]))


if __name__ == "__main__":
    main()

"""Arrows landing, things breaking, and blasts."""

import numpy as np

from .catalogue import effect
from .synth import (BAR, GLASS, PLATE, RATE, WOOD, band, bubble, burst, chime, clock, debris, decay, glide, mix, modes, noise,
                    reverb, rng, saturate, sweep, thump, tone, unit, whoosh, woodblock)


def quiver(seconds=0.5, rate=27):
    """The shaft shivering after the point has stuck."""
    beats = np.maximum(np.sin(2 * np.pi * np.cumsum(glide(seconds, rate * 1.25, rate)) / RATE), 0) ** 3
    return (tone(glide(seconds, 215, 180), (1, 0.7, 0.5, 0.3)) * 0.4 + band(seconds, 500, 1800)) * beats * decay(seconds, 0.02)


def outdoors(signal):
    return reverb(signal, 0.6, 0.13)


def grit(pieces, seconds, low, high):
    return debris(pieces, seconds, lambda: burst(rng.uniform(0.006, 0.025), low, high))


def splinters(pieces, seconds, low, high):
    return debris(pieces, seconds, lambda: modes(rng.uniform(low, high), rng.uniform(0.04, 0.12), WOOD))


def shards(pieces, seconds, low, high):
    return debris(pieces, seconds, lambda: modes(rng.uniform(low, high), rng.uniform(0.05, 0.3), GLASS))


def shaft_clatters():
    return mix(*((start, woodblock(rng.uniform(900, 1300), 0.05) * gain)
                 for start, gain in ((0.2, 0.22), (0.33, 0.13), (0.41, 0.08), (0.46, 0.04))))


def ring_thud():
    return mix(saturate(mix(thump(0.22, 240, 88), modes(310, 0.12, WOOD) * 0.6, burst(0.06, 700, 5000) * 0.9), 2),
               (0.02, quiver() * 0.4))


effect("SE_HIT_01", -15)(lambda: outdoors(ring_thud()))

for number, keys in enumerate(((79,), (79, 84), (79, 84, 88, 91)), 1):
    effect(f"SE_HIT_{number}", -16)(lambda keys=keys: reverb(
        mix(ring_thud(), *((0.04 + step * 0.07, chime(key) * 0.3) for step, key in enumerate(keys))), 0.9, 0.2))


@effect("SE_HIT_BODY", -16)
def body():
    return outdoors(saturate(mix(thump(0.2, 190, 70), burst(0.1, 250, 1600), burst(0.03, 1500, 5000) * 0.4), 2))


@effect("SE_HIT_HEAD", -16)
def head():
    bonk = tone(glide(0.28, 720, 390, 7), (1, 0.25, 0.15)) * decay(0.28)
    return outdoors(mix(bonk, woodblock(880) * 0.7, thump(0.14, 220, 90) * 0.7, (0.07, chime(96, 0.5) * 0.2)))


@effect("SE_PUNCH", -15)
def punch():
    blow = saturate(mix(thump(0.28, 210, 55), burst(0.09, 400, 3500) * 1.4), 4)
    return outdoors(mix(whoosh(0.09, (500, 1800), 0.6, 0.85) * 0.3, (0.075, blow)))


@effect("SE_HIT_STEEL", -17)
def steel():
    return outdoors(mix(modes(930, 1.1, BAR), modes(941, 0.9, PLATE) * 0.5, burst(0.02, 2500, 11000), thump(0.08, 300, 150) * 0.5))


@effect("SE_HIT_METAL", -17)
def drum():
    return outdoors(mix(modes(178, 0.75, PLATE, 0.45), modes(523, 0.3, PLATE) * 0.5, burst(0.04, 1200, 7000) * 0.8))


@effect("SE_HIT_PLATE", -17)
def plate():
    return outdoors(mix(burst(0.05, 1500, 9000), modes(1180, 0.16, PLATE), thump(0.07, 330, 160) * 0.5,
                        (0.02, debris(26, 0.55, lambda: modes(rng.uniform(1300, 3600), 0.07, PLATE)) * 0.6)))


@effect("SE_HIT_WOOD", -16)
def board():
    return outdoors(mix(modes(265, 0.2, WOOD), burst(0.03, 1200, 7000) * 0.8, thump(0.12, 220, 110) * 0.6, (0.02, quiver(0.45, 33) * 0.35)))


@effect("SE_HIT_GLASS", -18)
def bottle():
    return outdoors(mix(burst(0.12, 2500, 12000), bubble(520, 0.05) * 0.6, modes(1750, 0.15, GLASS) * 0.6,
                        (0.01, shards(46, 0.75, 2200, 6800) * 0.8)))


@effect("SE_BOTTLE_CRUSH", -16)
def pane():
    return outdoors(mix(thump(0.25, 170, 60) * 0.8, burst(0.35, 1200, 11000), grit(30, 0.12, 1500, 9000),
                        (0.03, shards(90, 1.1, 1400, 6000) * 0.8)))


@effect("SE_CRATE_BREAK", -16)
def crate():
    return outdoors(mix(thump(0.2, 200, 80) * 0.8, grit(40, 0.14, 900, 6000), modes(210, 0.18, WOOD) * 0.7,
                        (0.06, splinters(22, 0.85, 260, 900) * 0.7)))


@effect("SE_BARREL_BREAK", -16)
def barrel():
    hoops = debris(4, 0.7, lambda: modes(rng.uniform(380, 620), 0.4, PLATE))
    return outdoors(mix(thump(0.35, 160, 62), modes(132, 0.35, WOOD) * 0.8, grit(30, 0.16, 600, 4500) * 0.8,
                        (0.07, splinters(18, 0.9, 170, 520) * 0.6), (0.2, hoops * 0.25)))


@effect("SE_MISSGRASS", -21)
def grass():
    return mix(thump(0.13, 150, 70) * 0.7, burst(0.09, 200, 1100) * 0.6, burst(0.3, 2500, 8000, 0.01) * 0.3, grit(30, 0.25, 2000, 7000) * 0.25)


@effect("SE_MISS_WALL", -19)
def wall():
    return outdoors(mix(burst(0.05, 500, 4500), thump(0.09, 260, 130) * 0.7, (0.02, grit(45, 0.45, 1500, 6000) * 0.25)))


@effect("SE_MISS_ROCKS", -19)
def rock():
    pebbles = debris(12, 0.55, lambda: modes(rng.uniform(1400, 3200), 0.025, WOOD))
    return outdoors(mix(burst(0.025, 1500, 10000), modes(1350, 0.06, PLATE) * 0.8, thump(0.07, 300, 170) * 0.5,
                        (0.05, pebbles * 0.3), shaft_clatters()))


@effect("SE_MISS_BREAK", -19)
def snapped_shaft():
    return outdoors(mix(grit(14, 0.05, 1500, 8000), modes(740, 0.07, WOOD), shaft_clatters() * 1.5))


@effect("SE_MISS_METAL", -19)
def ricochet():
    zing = tone(glide(0.45, 3900, 1700, 2.5) * (1 + 0.03 * np.sin(2 * np.pi * 70 * clock(0.45)))) * decay(0.45, 0.02)
    return outdoors(mix(modes(610, 0.5, PLATE, 0.4), burst(0.02, 2500, 11000), zing * 0.25, shaft_clatters()))


@effect("SE_MISS_WOOD", -18)
def post():
    return outdoors(mix(modes(185, 0.14, WOOD), burst(0.035, 700, 4000) * 0.8, (0.015, quiver(0.7, 22) * 0.5)))


@effect("SE_MISS_CLOTH", -21)
def canvas():
    return mix(burst(0.13, 130, 800, 0.006), grit(60, 0.16, 1200, 4200) * 0.35, (0.11, burst(0.12, 150, 700, 0.015) * 0.4))


def squelch(size):
    """Rind giving way, pulp, and drops landing. A larger size is lower and longer."""
    seconds = 0.3 * size
    pulp = unit(sweep(noise(seconds), glide(seconds, 3200 / size, 700 / size, 3), 0.5)) * decay(seconds, 0.004)
    drops = debris(int(18 * size), 0.5 * size, lambda: bubble(rng.uniform(450, 1700) / size, rng.uniform(0.025, 0.07)))
    return mix(thump(0.12 * size, 300 / size, 120 / size) * 0.6, grit(14, 0.05, 900, 5000) * 0.5, pulp * 1.5, (0.03, drops * 0.4))


for name, size in (("BIG1", 1.35), ("BIG2", 1.6), ("SMALL1", 0.7), ("SMALL2", 0.8), ("SMALL3", 0.9)):
    effect(f"SE_HIT_FRUIT_{name}", -18)(lambda size=size: outdoors(squelch(size)))


@effect("SE_FRUIT_SPLASH", -20)
def juice():
    drops = debris(45, 0.7, lambda: bubble(rng.uniform(700, 2600), rng.uniform(0.02, 0.05)))
    return outdoors(mix(burst(0.45, 1200, 7000, 0.012), burst(0.15, 250, 1200, 0.005) * 0.7, (0.03, drops * 0.55)))


def blast(seconds, depth):
    roar = unit(sweep(noise(seconds), glide(seconds, 1500, depth * 2.5, 7), 1.3)) * decay(seconds, 0.004)
    return saturate(mix(burst(0.08, 600, 9000) * 0.7, thump(seconds * 0.45, depth * 3, depth) * 0.8, roar * 1.6), 3)


@effect("SE_BOOM1", -13)
def bomb():
    return reverb(mix(blast(1.7, 48), (0.2, grit(60, 1.2, 800, 4500) * 0.14)), 1.5, 0.3, 2200)


@effect("SE_BOOM2", -13)
def fuel_drum():
    scrap = debris(9, 1.2, lambda: modes(rng.uniform(280, 900), 0.35, PLATE))
    return reverb(mix(blast(2.1, 40), modes(140, 0.6, PLATE, 0.3) * 0.4, (0.05, whoosh(1.1, (300, 900, 400), 0.9, 0.2) * 0.5),
                      (0.35, scrap * 0.14)), 1.7, 0.3, 2000)


@effect("SE_THOMPSON_FIRE", -17)
def gunfire():
    def shot():
        return saturate(mix(burst(0.11, 350, 6000) * 1.5, thump(0.1, 280, 90), (0.035, modes(1900, 0.03, PLATE) * 0.2)), 3)

    return reverb(mix(*((number * 0.088, shot() * rng.uniform(0.8, 1)) for number in range(5))), 0.9, 0.25, 3000)

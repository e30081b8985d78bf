"""Applause."""

import numpy as np

from .catalogue import effect
from .synth import burst, line, mix, reverb, rng, swell, tone


def clapper(seconds):
    """One person, with hands and a pace of their own, who tires towards the end."""
    hands, pace, distance = rng.uniform(700, 1900), rng.uniform(0.17, 0.27), rng.uniform(0.25, 1)
    starts = np.arange(rng.uniform(0, 0.3), seconds * rng.uniform(0.6, 1), pace)
    return mix(*((start + rng.uniform(0, 0.025),
                  burst(0.04, hands, hands * 2.2) * distance * rng.uniform(0.7, 1) * (1 - (start / seconds) ** 2))
                 for start in starts))


def whistle():
    high = rng.uniform(2300, 2800)
    return tone(line(0.55, (0, 1500), (0.25, high), (0.7, high * 1.03), (1, 1700))) * swell(0.55, 0.3)


def applause(people, seconds, whistles):
    return reverb(mix(*(clapper(seconds) for _ in range(people)),
                      *((0.25 + number * 0.6, whistle() * 0.35) for number in range(whistles))), 1.0, 0.5, 5000)


effect("SE_ClapBig", -24)(lambda: applause(46, 2.8, 2))
effect("SE_ClapSmall", -28)(lambda: applause(9, 1.7, 0))

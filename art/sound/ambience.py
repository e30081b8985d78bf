"""The air of each field, and the wind. All are loops that stay well below the effects.

Each kind of field has two loops that sound together: its steady air, which the game plays as the field's
music, and what happens in that air (birds, waves, machines), which the field plays as its own sound. They
are made apart so that the same air is never heard twice over, a hair apart.
"""

import numpy as np

from .catalogue import loop
from .synth import (PLATE, WOOD, band, bubble, burst, clock, drift, line, lowpass, mix, modes, noise, reverb, rng,
                    sprinkle, sweep, swell, thump, tone, unit, whoosh, wrap)

SECONDS = 24


def gusts(seconds, low, high, rate, octaves=0.7):
    """Wind that rises in pitch as it rises in strength."""
    strength = drift(seconds, rate)
    return unit(sweep(noise(seconds), low + (high - low) * strength, octaves)) * (0.3 + 0.7 * strength)


def hum(frequency, harmonics):
    """`frequency` must be a whole number, so that the loop holds whole cycles."""
    return unit(tone(np.full(len(clock(SECONDS)), float(frequency)), harmonics)) * (0.7 + 0.3 * drift(SECONDS, 0.4))


def place(events, echo, wet):
    """Stereo: each ear has its own echoes of (signal, position from left 0 to right 1) events."""
    def ear(side):
        heard = sum(signal * np.sqrt(abs(1 - side - position)) for signal, position in events)
        return wrap(reverb(heard, echo, wet, 3000), SECONDS)

    return ear(0), ear(1)


def field(air_name, air_level, details_name, details_level):
    """Registers a field's design, which gives (air, events, echo, wet), as its two loops: each ear hears its
    own `air()`, and the events are placed between the ears in the field's echo."""
    def register(design):
        def air():
            bed = design()[0]
            return bed(), bed()

        def details():
            return place(*design()[1:])

        loop(air_name, air_level)(air)
        loop(details_name, details_level)(details)
        return design

    return register


def every(times, event):
    return sprinkle(times, SECONDS, event)


def repeat(times, gap, event):
    return mix(*((number * gap * rng.uniform(0.95, 1.05), event() * 0.85**number) for number in range(times)))


def cry(seconds, contour, harmonics, rasp):
    """A bird's call along a pitch contour."""
    wobble = 1 + rasp * (drift(seconds, 120) - 0.5)
    return unit(tone(line(seconds, *contour) * rng.uniform(0.94, 1.06) * wobble, harmonics)) * swell(seconds, 0.25)


def clank(low, high):
    return lowpass(np.pad(modes(rng.uniform(low, high), 0.7, PLATE, 0.4), 500), 2500)


@field("AMB_DESERT", -36, "ENV_DESERT", -41)
def desert():
    def cicada():
        return band(3, 4800, 6200) * (0.5 + 0.5 * np.sin(2 * np.pi * 43 * clock(3))) ** 2 * swell(3, 0.6)

    def hawk():
        return cry(1.1, ((0, 2300), (0.12, 3000), (1, 2000)), (1, 0.25), 0.07)

    def canvas():
        return repeat(4, 0.16, lambda: burst(0.13, 120, 700, 0.015))

    return (lambda: gusts(SECONDS, 200, 650, 0.2) + band(SECONDS, 2500, 7000) * drift(SECONDS, 0.3) ** 2 * 0.04,
            ((every(4, cicada) * 0.13, 0.2), (np.roll(every(1, hawk), 200000) * 0.13, 0.75), (every(5, canvas) * 0.3, 0.85)), 1.4, 0.35)


@field("AMB_HARBOR", -35, "ENV_HARBOR", -40)
def harbour():
    def wave():
        drops = [(rng.uniform(1, 2.6), bubble(rng.uniform(300, 1100), 0.07) * rng.uniform(0.03, 0.16)) for _ in range(22)]
        return mix(whoosh(3.6, (250, 600, 1300, 700), 1.0, 0.4), *drops)

    def gull():
        return repeat(rng.integers(2, 6), 0.36, lambda: cry(0.3, ((0, 1050), (0.2, 1650), (1, 1000)), (0.6, 1, 0.5, 0.2), 0.05))

    def horn():
        return tone(np.full(len(clock(2.6)), 98.0), (1, 0.9, 0.7, 0.4, 0.2, 0.1)) * swell(2.6, 0.3) ** 0.4

    def buoy():
        return repeat(2, 0.9, lambda: modes(587, 2.2, (1, 2, 2.4, 3, 4.2)))

    return (lambda: every(8, wave) * 0.7 + band(SECONDS, 60, 300) * 0.12,
            ((every(4, gull) * 0.13, 0.25), (np.roll(every(1, horn), 400000) * 0.05, 0.7), (every(2, buoy) * 0.07, 0.9)), 1.8, 0.45)


@field("AMB_GARAGE", -38, "ENV_GARAGE", -41)
def garage():
    def drip():
        return bubble(rng.uniform(900, 1500), 0.05)

    def car():
        engine = tone(line(6, (0, 52), (0.5, 66), (1, 48)), (1, 0.8, 0.6, 0.4, 0.2)) * swell(6)
        return whoosh(6, (180, 520, 220), 0.8) + engine * 0.08

    lamps = hum(100, (1, 0.5, 0.35, 0.1, 0.15, 0.04, 0.06)) * 0.06
    return (lambda: lamps + band(SECONDS, 70, 420) * 0.12 + band(SECONDS, 900, 2600) * 0.006,
            ((every(11, drip) * 0.3, 0.2), (every(2, car) * 0.4, 0.7), (every(2, lambda: clank(140, 260)) * 0.2, 0.9)), 2.6, 0.9)


def factory(night):
    """By day the press works on; by night it rests, the crickets sing in the yard and only the steam and a
    chain are left of the work."""
    def stroke():
        return mix(thump(0.3, 130, 62), modes(220, 0.2, PLATE) * 0.25, (0.55, burst(0.35, 1500, 4500, 0.05) * 0.14))

    def steam():
        return band(2.2, 2200, 7000) * swell(2.2, 0.12)

    def chain():
        return repeat(9, 0.09, lambda: modes(rng.uniform(900, 1300), 0.08, WOOD))

    def cricket():
        chirps = (np.sin(2 * np.pi * 30 * clock(1.4)) > 0.3) * (np.sin(2 * np.pi * 2.2 * clock(1.4)) > 0)
        return tone(np.full(len(clock(1.4)), rng.uniform(4300, 4900)), (1, 0.2)) * chirps * swell(1.4, 0.5)

    motors = hum(55, (1, 0.9, 0.4, 0.5, 0.15, 0.2)) * 0.08 + hum(331, (1, 0.3)) * 0.008
    air = lambda: motors + band(SECONDS, 80, 650) * (0.07 + 0.06 * drift(SECONDS, 0.3))
    if night:
        return (air, ((every(10, cricket) * 0.05, 0.2), (every(7, cricket) * 0.04, 0.8), (every(1, steam) * 0.1, 0.85),
                      (every(1, chain) * 0.05, 0.6)), 2.4, 0.8)
    press = wrap(mix(*((start, stroke()) for start in np.arange(0.3, SECONDS, 1.5))), SECONDS)
    return (air, ((press * 0.24, 0.35), (every(2, steam) * 0.12, 0.85), (every(5, lambda: clank(200, 520)) * 0.17, 0.15),
                  (every(3, chain) * 0.07, 0.7)), 2.0, 0.7)


field("AMB_FACTORY", -37, "ENV_FACTORY", -40)(lambda: factory(False))
loop("ENV_FACTORY_NIGHT", -44)(lambda: place(*factory(True)[1:]))


@loop("INGAME_AMB_WEEKWIND", -38)
def breeze():
    return gusts(12, 300, 850, 0.3) + band(12, 2500, 6500) * drift(12, 0.5) ** 2 * 0.05


@loop("INGAME_AMB_HARDWIND", -32)
def gale():
    howl = gusts(12, 480, 920, 0.45, 0.05) * 0.45 + gusts(12, 900, 1500, 0.6, 0.04) * 0.16
    buffeting = band(12, 50, 220) * drift(12, 5) * 0.35
    return gusts(12, 280, 1300, 0.5, 0.9) + howl + buffeting

"""The bow, the archer and the arrow in flight."""

import numpy as np

from .catalogue import effect
from .synth import (RATE, WOOD, band, burst, chime, clock, convolve, decay, drift, equalise, bump, glide, line, mix,
                    modes, noise, reverb, rng, swell, thump, tone, unit, whoosh, woodblock)


def creak(seconds, first_rate, last_rate, body):
    """Stick and slip: an uneven train of tiny jolts that ring the limb."""
    rate = line(seconds, (0, first_rate), (1, last_rate)) * (0.7 + 0.6 * drift(seconds, 14))
    jolts = np.diff(np.floor(np.cumsum(rate) / RATE), prepend=0) * rng.uniform(0.4, 1, len(rate))
    return unit(convolve(jolts * swell(seconds, 0.7) ** 0.5, modes(body, 0.035, WOOD, 0.3)))


def twang(frequency):
    string = tone(glide(0.42, frequency * 1.5, frequency, 22), [0.8**n * (1 if n % 2 else 0.5) for n in range(1, 15)])
    flutter = 1 + 0.35 * np.sin(2 * np.pi * 31 * clock(0.42))
    return reverb(mix(burst(0.02, 1800, 9000) * 0.7,
                      thump(0.14, 230, 85) * 0.9,
                      modes(frequency * 3.7, 0.08, WOOD) * 0.5,
                      unit(string) * flutter * decay(0.42) * 0.8,
                      (0.015, whoosh(0.3, (5200, 2600, 1500), 0.45, 0.15) * 0.4)), 0.5, 0.12)


for number, frequency in enumerate((112, 124, 137), 1):
    effect(f"SE_SHOOT{number}", -16)(lambda frequency=frequency: twang(frequency))


@effect("SE_READY", -19)
def draw():
    return mix(woodblock(1500, 0.04) * 0.9,
               whoosh(0.45, (1800, 3200, 4200), 0.4) * 0.16,
               (0.04, creak(0.55, 35, 120, 430)),
               (0.2, creak(0.4, 70, 190, 910) * 0.35))


@effect("SE_GAUGE", -29)
def hold_at_full_draw():
    return mix(creak(0.5, 60, 22, 620), (0.55, creak(0.45, 26, 12, 700) * 0.5))


@effect("SE_RESET", -25)
def let_down():
    return mix(creak(0.3, 130, 35, 380), whoosh(0.3, (3600, 1500), 0.4) * 0.2, (0.28, woodblock(420, 0.07) * 0.5))


@effect("SE_READYBREATH", -34)
def breath():
    def air(seconds, formants, peak):
        shaped = equalise(noise(seconds), lambda f: sum(bump(f, centre, 0.22) * 700 / centre for centre in formants))
        return unit(shaped) * swell(seconds, peak)

    return mix(air(0.9, (1100, 1900, 3100, 5200), 0.65), (1.5, air(1.5, (620, 1250, 2500), 0.25) * 0.7))


@effect("SE_BINGOLINE", -26)
def focus():
    """The world narrows to the target: a soft glint, then the archer's pulse."""
    beats = [(0.15 + beat * 0.85 + offset, thump(0.2, 130, 58) * gain * (1 - beat * 0.15))
             for beat in range(4) for offset, gain in ((0, 1), (0.22, 0.65))]
    return mix(reverb(chime(93, 0.6), 1.0, 0.6) * 0.08, *beats)


@effect("SE_ARROW_NORMAL", -23)
def flight():
    spin = 1 + 0.3 * np.sin(2 * np.pi * 24 * clock(1.1))
    return (whoosh(1.1, (3100, 2500, 2100, 1500), 0.05, 0.2) * 0.7 + whoosh(1.1, (2400, 1300, 800), 0.7, 0.15)) * spin


@effect("SE_TARGET_FIRE", -20)
def launcher():
    spring = tone(glide(0.3, 150, 330, 3) * (1 + 0.08 * np.sin(2 * np.pi * 34 * clock(0.3))), (1, 0.5, 0.3))
    return mix(thump(0.16, 260, 90), burst(0.12, 500, 4000) * 0.5, spring * decay(0.3) * 0.4,
               (0.03, whoosh(0.45, (600, 1500, 2200), 0.5, 0.3) * 0.35))


@effect("SE_TARGET_UP", -22)
def target_swings_up():
    return mix(whoosh(0.22, (400, 1300), 0.6, 0.7) * 0.4, creak(0.2, 60, 150, 760) * 0.3,
               (0.2, modes(240, 0.16, WOOD)), (0.2, burst(0.03, 1500, 6000) * 0.5), (0.28, modes(270, 0.09, WOOD) * 0.3))


@effect("SE_FUSE", -26)
def fuse():
    sparks = [(rng.uniform(0, 1.9), burst(0.012, 1500, 9000) * rng.uniform(0.3, 1.6)) for _ in range(110)]
    hiss = band(2, 3500, 9000) * (0.3 + 0.7 * drift(2, 30))
    return mix(hiss, *sparks) * line(2, (0, 0), (0.02, 1), (0.8, 0.8), (1, 0))


@effect("SE_BOMB_FLY", -24)
def falling_bomb():
    whistle = tone(line(1.3, (0, 2100), (0.5, 1650), (1, 800)) * (1 + 0.012 * drift(1.3, 25)), (1, 0.12))
    return whistle * swell(1.3, 0.6) * 0.5 + whoosh(1.3, (2100, 1600, 800), 0.35, 0.7)

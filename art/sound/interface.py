"""Buttons, popups and rewards: wood, air and small bells, in the lobby tune's key of G."""

from .catalogue import effect
from .synth import (BAR, GLASS, PLATE, WOOD, bubble, burst, chime, debris, decay, glide, mix, modes, pitch, reverb, rng,
                    thump, tone, whoosh, woodblock)


def room(signal):
    return reverb(signal, 0.5, 0.14, 6000)


def marimba(key, seconds=0.3):
    return mix(modes(pitch(key), seconds, (1, 4, 9.9), 1.1), burst(0.008, 800, 4000) * 0.2)


def run(instrument, keys, step):
    return mix(*((number * step, instrument(key)) for number, key in enumerate(keys)))


def sparkle(seconds):
    return debris(14, seconds, lambda: chime(rng.choice((98, 100, 103, 105, 107)), 0.25))


effect("UI_BUTTON", -22)(lambda: room(mix(woodblock(620, 0.05) * 0.6, bubble(430, 0.07), (0.035, marimba(86, 0.16) * 0.5))))
effect("UI_BUTTON_CLOSE", -23)(lambda: room(mix(woodblock(520, 0.05) * 0.5, run(lambda key: marimba(key, 0.16), (74, 67), 0.055))))
effect("UI_SETTINGMISS", -24)(lambda: room(mix(whoosh(0.2, (2400, 600), 0.5, 0.3) * 0.6, (0.12, marimba(62, 0.2)))))
effect("UI_TURN_OUT", -24)(lambda: room(mix(whoosh(0.24, (500, 1200, 3400), 0.5, 0.7), (0.18, marimba(79, 0.25) * 0.7))))
effect("UI_POPUP", -22)(lambda: room(mix(bubble(260, 0.13), (0.05, run(marimba, (74, 79), 0.06) * 0.5))))
effect("UI_MAP_SELECT", -21)(lambda: room(mix(thump(0.08, 320, 160) * 0.6, run(marimba, (67, 74, 83), 0.05))))
effect("UI_COUNTDOWN", -20)(lambda: room(mix(woodblock(pitch(83), 0.14), chime(83, 0.3) * 0.4, thump(0.07, 260, 150) * 0.4)))
effect("UI_RECEIVE", -20)(lambda: reverb(mix(run(chime, (79, 83, 86, 91), 0.07), (0.25, sparkle(0.6) * 0.35)), 1.1, 0.3))
effect("SE_STAR", -19)(lambda: reverb(mix(thump(0.14, 260, 110) * 0.7, chime(91), chime(98) * 0.5, (0.04, sparkle(0.35) * 0.3)), 1, 0.3))


@effect("UI_EQUIP_BOW", -20)
def equip():
    string = tone(glide(0.5, 215, pitch(55), 20), (1, 0.6, 0.5, 0.3, 0.2)) * decay(0.5)
    return room(mix(whoosh(0.16, (700, 2600), 0.6, 0.7) * 0.4, (0.13, modes(340, 0.1, WOOD)),
                    (0.19, modes(2100, 0.07, PLATE) * 0.5), (0.2, string * 0.35)))


@effect("SE_COINGET", -21)
def coins():
    purse = debris(10, 0.35, lambda: modes(rng.uniform(3200, 5200), 0.16, BAR))
    return room(mix(purse * 0.5, chime(91, 0.2) * 0.7, (0.07, chime(98, 0.6))))


@effect("SE_HEART_01", -19)
def heart_breaks():
    pieces = debris(12, 0.5, lambda: modes(rng.uniform(1800, 4200), 0.14, GLASS))
    return room(mix(thump(0.2, 150, 62), (0.16, burst(0.04, 1500, 8000) * 0.7), (0.17, pieces * 0.35),
                    (0.18, run(lambda key: marimba(key, 0.45), (75, 72, 67), 0.13) * 0.6)))

"""The list of all sounds, and the mastering that sets each one's place in the mix.

Levels are fixed here, in the clips, because the game plays many of them by name at full volume.
"""

import numpy as np

from .synth import count, decibels, highpass, line, rms

CEILING = -6  # dB; leaves room for a hit, a voice and a crowd at once

sounds = {}


def effect(name, level=-18):
    """Registers a one-shot whose loudest tenth of a second is at `level` dB."""
    def register(make):
        sounds[name] = lambda: master_effect(make(), level)
        return make

    return register


def loop(name, level):
    """Registers a loop, mono or a (left, right) pair, whose mean level is `level` dB."""
    def register(make):
        sounds[name] = lambda: master_loop(make(), level)
        return make

    return register


def master_effect(signal, level):
    padding = count(0.1)
    signal = highpass(np.pad(signal, padding), 35)[padding:]
    energy = np.cumsum(np.pad(signal**2, (padding, 0)))
    loudest = np.sqrt((energy[padding:] - energy[:-padding]).max() / padding)
    signal = limit(signal * decibels(level) / loudest)
    signal = signal[: np.flatnonzero(np.abs(signal) > decibels(-60))[-1]]
    fade = line(0.01, (0, 1), (1, 0))
    signal[-len(fade) :] *= fade
    return signal


def master_loop(channels, level):
    signal = np.stack([highpass(channel, 35) for channel in np.atleast_2d(channels)], axis=1)
    return limit(signal * decibels(level) / rms(signal))


def limit(signal):
    """Rounds off whatever comes near the ceiling, and leaves the rest untouched."""
    knee = decibels(CEILING) * 0.6
    room = decibels(CEILING) - knee
    size = np.abs(signal)
    return np.where(size < knee, signal, np.sign(signal) * (knee + room * np.tanh((size - knee) / room)))

"""The building blocks of every sound. A signal is a numpy array of samples; times are seconds, pitches hertz."""

import numpy as np

RATE = 44100

rng = np.random.default_rng(0)


def seed(name):
    """Gives each sound its own random sequence, so that remaking one leaves the others alone."""
    rng.bit_generator.state = np.random.default_rng(list(name.encode())).bit_generator.state


def count(seconds):
    return int(round(seconds * RATE))


def clock(seconds):
    return np.arange(count(seconds)) / RATE


def decibels(level):
    return 10 ** (level / 20)


def pitch(key):
    """The frequency of a MIDI key."""
    return 440 * 2 ** ((key - 69) / 12)


def rms(signal):
    return np.sqrt(np.mean(signal**2))


def unit(signal):
    return signal / np.abs(signal).max()


# Envelopes


def line(seconds, *points):
    """Straight lines through (share of the length, value) points."""
    shares, values = zip(*points)
    return np.interp(np.linspace(0, 1, count(seconds)), shares, values)


def decay(seconds, attack=0.001):
    """Rises in `attack`, then falls by 60 dB over `seconds`."""
    t = clock(seconds)
    return np.minimum(t / attack, 1) * np.exp(-6.9 * t / seconds)


def swell(seconds, peak=0.5):
    return np.sin(line(seconds, (0, 0), (peak, np.pi / 2), (1, np.pi))) ** 2


def glide(seconds, start, end, speed=5):
    """Leaves `start` quickly and settles on `end`."""
    return end + (start - end) * np.exp(-speed * clock(seconds) / seconds)


def drift(seconds, rate):
    """Wanders between 0 and 1 about `rate` times a second, and ends where it began."""
    slow = lowpass(noise(seconds), rate, order=4)
    return (slow - slow.min()) / np.ptp(slow)


# Filters. They treat a signal as a circle, which is what keeps loops seamless.


def equalise(signal, gain_at):
    frequencies = np.maximum(np.fft.rfftfreq(len(signal), 1 / RATE), 1e-3)
    return np.fft.irfft(np.fft.rfft(signal) * gain_at(frequencies), len(signal))


def lowpass(signal, cutoff, order=2):
    return equalise(signal, lambda f: (1 + (f / cutoff) ** (2 * order)) ** -0.5)


def highpass(signal, cutoff, order=2):
    return equalise(signal, lambda f: (1 + (cutoff / f) ** (2 * order)) ** -0.5)


def bump(frequencies, centre, octaves):
    return np.exp(-0.5 * (np.log2(frequencies / centre) / octaves) ** 2)


def sweep(signal, centres, octaves):
    """A band filter whose centre follows `centres`, one for each sample."""
    size, hop = 1024, 256
    window = np.hanning(size)
    frequencies = np.maximum(np.fft.rfftfreq(size, 1 / RATE), 1)
    result = np.zeros(len(signal))
    for middle in range(0, len(signal), hop):
        span = (middle - size // 2 + np.arange(size)) % len(signal)
        spectrum = np.fft.rfft(signal[span] * window) * bump(frequencies, centres[middle], octaves)
        result[span] += np.fft.irfft(spectrum) * window
    return result


def convolve(signal, response):
    length = len(signal) + len(response)
    size = 1 << length.bit_length()
    return np.fft.irfft(np.fft.rfft(signal, size) * np.fft.rfft(response, size))[:length]


def reverb(signal, seconds, wet, brightness=4000):
    """Adds a tail whose highs die sooner than its lows."""
    highs = lowpass(noise(seconds), brightness) * decay(seconds, 0.015) ** 1.6
    lows = lowpass(noise(seconds), brightness / 4) * decay(seconds, 0.02)
    response = highs + lows
    return mix(signal, (0.008, wet * convolve(signal, response / np.linalg.norm(response))))


def saturate(signal, drive):
    return np.tanh(unit(signal) * drive) / np.tanh(drive)


def resample(signal, speed):
    return np.interp(np.arange(0, len(signal) - 1, speed), np.arange(len(signal)), signal)


# Sources


def noise(seconds):
    return rng.standard_normal(count(seconds))


def band(seconds, low, high):
    """Noise between two frequencies, peaking at about 1."""
    signal = lowpass(highpass(noise(seconds), low), high)
    return signal / (3 * rms(signal))


def tone(frequencies, harmonics=(1,)):
    """An oscillator that follows one frequency for each sample."""
    phase = 2 * np.pi * np.cumsum(frequencies) / RATE
    return sum(gain * np.sin(phase * number) for number, gain in enumerate(harmonics, 1))


def burst(seconds, low, high, attack=0.0005):
    return band(seconds, low, high) * decay(seconds, attack)


def thump(seconds, start, end):
    """The falling boom of something heavy. Its overtones let a small speaker suggest it."""
    return tone(glide(seconds, start, end, 9), (1, 0.35, 0.12)) * decay(seconds, 0.002)


def modes(base, seconds, ratios, damping=0.7):
    """A struck object: one dying sine for each mode, the higher ones softer and shorter."""
    def mode(ratio):
        life = seconds / ratio**damping
        return np.sin(2 * np.pi * base * ratio * clock(life)) * decay(life, 0.0004) / ratio**0.6

    return unit(mix(*(mode(ratio) for ratio in ratios if base * ratio < 16000)))


WOOD = (1, 1.58, 2.31, 3.24, 4.4, 5.9)
PLATE = (1, 1.47, 2.09, 2.56, 3.39, 4.12, 5.43, 6.8, 8.21)
BAR = (1, 2.76, 5.4, 8.93)
GLASS = (1, 2.32, 4.25)


def chime(key, seconds=0.8):
    return mix(modes(pitch(key), seconds, BAR, 1.0), 0.3 * modes(pitch(key) * 2.004, seconds * 0.6, (1,)))


def woodblock(frequency, seconds=0.12):
    return mix(modes(frequency, seconds, (1, 2.4, 3.9), 1.2), 0.25 * burst(0.012, 1500, 7000))


def whoosh(seconds, centres, octaves=0.5, peak=0.5):
    """Air rushing past: noise whose band moves through the evenly spaced `centres`."""
    path = line(seconds, *zip(np.linspace(0, 1, len(centres)), centres))
    return unit(sweep(noise(seconds), path, octaves) * swell(seconds, peak))


def bubble(frequency, seconds=0.06):
    return tone(line(seconds, (0, frequency), (1, frequency * 2.2))) * decay(seconds, 0.002)


# Arranging


def mix(*layers):
    """Sums layers, each a signal or a (start, signal) pair."""
    placed = [(count(layer[0]), layer[1]) if isinstance(layer, tuple) else (0, layer) for layer in layers]
    result = np.zeros(max(start + len(signal) for start, signal in placed))
    for start, signal in placed:
        result[start : start + len(signal)] += signal
    return result


def debris(pieces, seconds, piece):
    """Scatters `piece()` over a time, thick and loud at first, then thinning out."""
    shares = rng.random(pieces) ** 1.8
    return unit(mix(*((share * seconds, piece() * rng.uniform(0.3, 1) * (1 - share) ** 1.5) for share in shares)))


def sprinkle(events, seconds, event):
    """Spreads `event()` over a loop, at uneven times but without long gaps."""
    starts = (np.arange(events) + rng.random(events) * 0.8) * seconds / events
    return wrap(mix(*((start, event() * rng.uniform(0.5, 1)) for start in starts)), seconds)


def wrap(signal, seconds):
    """Folds whatever rings on past the end of a loop back onto its start."""
    length = count(seconds)
    return np.pad(signal, (0, -len(signal) % length)).reshape(-1, length).sum(axis=0)

"""The announcer and the hostage."""

import subprocess
import tempfile

import numpy as np

from .catalogue import effect
from .synth import (RATE, band, bump, clock, decibels, drift, equalise, highpass, line, lowpass, resample, reverb, saturate,
                    unit)


def speak(text, voice, pitch, stretch):
    with tempfile.NamedTemporaryFile(suffix=".wav") as file:
        subprocess.run(["flite", "-voice", voice, "--setf", f"duration_stretch={stretch}",
                        "--setf", f"int_f0_target_mean={pitch}", "--setf", f"int_f0_target_stddev={pitch / 5}",
                        "-t", text, "-o", file.name], check=True)
        raw = subprocess.run(["sox", "-V1", file.name, "-t", "f32", "-", "gain", "-6", "rate", str(RATE)],
                             check=True, capture_output=True).stdout
    speech = unit(np.frombuffer(raw, np.float32).astype(float))
    spoken = np.flatnonzero(np.abs(speech) > decibels(-38))
    return speech[max(spoken[0] - 600, 0) : spoken[-1] + 1500]


def lift(speech, most=3):
    """Rides the gain as a loudspeaker announcer's compressor does: the quiet consonants that open a word come
    up towards its vowels, so that the call is heard the moment it begins, over any wind."""
    envelope = np.maximum(lowpass(np.abs(speech), 30), 1e-6)
    return speech * np.clip((envelope / envelope.max()) ** -0.5, 1, most)


def present(speech):
    """Clears the mud and lifts the consonants."""
    return saturate(equalise(highpass(lift(speech), 130), lambda f: 1 + 1.3 * bump(f, 3400, 0.8)), 1.6)


def announce(score, words):
    """The range's loudspeaker. The better the shot, the brighter the call."""
    speech = speak(f"{score}{words}!", "slt", 178 + 4 * min(score, 11), 1.05)
    return reverb(present(speech), 0.7, 0.16)


for score in range(1, 31):
    effect(f"VO_{score}", -14)(lambda score=score: announce(score, ""))
for score in (*range(1, 21), 30):
    effect(f"VO_{score}POINT", -14)(lambda score=score: announce(score, " points" if score > 1 else " point"))

effect("VO_THANKS", -17)(lambda: reverb(present(resample(speak("Thank you!", "slt", 215, 1.25), 1.12)), 0.5, 0.12))


@effect("VO_SCREAM", -18)
def yelp():
    """A cartoon "Aaow!": the harmonics of a sliding voice under formants that close from "ah" to "oo"."""
    seconds = 0.75
    voice = line(seconds, (0, 330), (0.12, 560), (0.5, 530), (1, 270))
    voice *= 1 + 0.025 * np.sin(2 * np.pi * 8 * clock(seconds)) + 0.04 * drift(seconds, 60)
    formants = [(line(seconds, (0, start), (0.55, start), (1, end)), gain)
                for start, end, gain in ((900, 430, 1), (1450, 850, 0.7), (2950, 2700, 0.25), (3900, 3700, 0.1))]
    phase = 2 * np.pi * np.cumsum(voice) / RATE
    cry = sum(np.sin(phase * number) * (0.2 / number**2 + sum(gain * bump(voice * number, centre, 0.22) for centre, gain in formants))
              for number in range(1, 16))
    shape = line(seconds, (0, 0), (0.05, 1), (0.6, 0.85), (1, 0))
    return reverb((unit(cry) + band(seconds, 900, 3500) * 0.08) * shape, 0.5, 0.14)

"""Plays written notes on General MIDI instruments, through FluidSynth."""

import struct
import subprocess
import tempfile
from pathlib import Path

import numpy as np

from .synth import RATE, rng

SOUND_FONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
TICKS_PER_BEAT = 480
DRUM_CHANNEL = 9

GLOCKENSPIEL, MARIMBA, GUITAR, BASS, PIZZICATO, HARP, TIMPANI, STRINGS = 9, 12, 25, 32, 45, 46, 47, 48
TRUMPET, TROMBONE, MUTED_TRUMPET, HORN, CLARINET, FLUTE = 56, 57, 59, 60, 71, 73
DRUMS = None
KICK, RIM, SNARE, CRASH, TAMBOURINE, SHAKER = 36, 37, 38, 49, 54, 70


def key(name):
    """"C4" is 60; "F#5" and "Bb3" are as a musician reads them."""
    return "C D EF G A B".index(name[0]) + name.count("#") - name[1:].count("b") + 12 * (int(name[-1]) + 1)


class Player:
    def __init__(self, program, volume, pan):
        self.program, self.volume, self.pan = program, volume, pan
        self.notes = []

    def note(self, beat, key, beats, force=90):
        """Nobody plays exactly on the beat, or twice with the same force."""
        self.notes.append((beat + rng.uniform(0, 0.015), key, beats, int(np.clip(force + rng.uniform(-6, 6), 1, 127))))

    def phrase(self, beat, text, force=90, transpose=0):
        """Plays words such as "G4:1.5" (a note and its beats), "G4+B4" (a chord, as long as the last) and "-" (a rest)."""
        beats = 1
        for word in text.replace("|", " ").split():
            names, _, length = word.partition(":")
            beats = float(length or beats)
            for name in names.split("+") if names != "-" else ():
                self.note(beat, key(name) + transpose, beats * 0.94, force)
            beat += beats


class Band:
    def __init__(self, tempo):
        self.tempo = tempo
        self.players = []

    def player(self, program, volume=100, pan=64):
        self.players.append(Player(program, volume, pan))
        return self.players[-1]

    def record(self):
        """The left and right channels, with the room's tail."""
        with tempfile.TemporaryDirectory() as folder:
            score, take = Path(folder, "score.mid"), Path(folder, "take.raw")
            score.write_bytes(self.midi())
            subprocess.run(["fluidsynth", "-niq", "-r", str(RATE), "-g", "0.4", "-C", "0", "-o", "synth.reverb.room-size=0.55",
                            "-T", "raw", "-O", "float", "-F", take, SOUND_FONT, score], check=True, capture_output=True)
            return np.fromfile(take, np.float32).reshape(-1, 2).T.astype(float)

    def midi(self):
        events = [(0, b"\xff\x51\x03" + round(60e6 / self.tempo).to_bytes(3, "big"))]
        channels = (channel for channel in range(16) if channel != DRUM_CHANNEL)
        for player in self.players:
            channel = DRUM_CHANNEL if player.program is DRUMS else next(channels)
            events.append((0, bytes((0xC0 | channel, player.program or 0))))
            events += [(0, bytes((0xB0 | channel, *control))) for control in ((7, player.volume), (10, player.pan), (91, 55))]
            for beat, note, beats, force in player.notes:
                events += [(beat, bytes((0x90 | channel, note, force))), (beat + beats, bytes((0x80 | channel, note, 0)))]
        events.sort(key=lambda event: event[0])
        events.append((events[-1][0] + 4, b"\xff\x2f\x00"))

        track, now = b"", 0
        for beat, message in events:
            tick = round(beat * TICKS_PER_BEAT)
            track += variable_length(tick - now) + message
            now = tick
        return b"MThd" + struct.pack(">IHHH", 6, 0, 1, TICKS_PER_BEAT) + b"MTrk" + struct.pack(">I", len(track)) + track


def variable_length(number):
    groups = [number & 0x7F]
    while number := number >> 7:
        groups.insert(0, number & 0x7F | 0x80)
    return bytes(groups)

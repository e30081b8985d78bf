"""The lobby tune and the fanfares. All grow from one rising call, D G A B D: an arrow's climb."""

from .band import (BASS, CLARINET, CRASH, DRUMS, FLUTE, GLOCKENSPIEL, GUITAR, HARP, HORN, KICK, MARIMBA, MUTED_TRUMPET,
                   PIZZICATO, RIM, SHAKER, SNARE, STRINGS, TAMBOURINE, TIMPANI, TROMBONE, TRUMPET, Band, key)
from .bow import twang
from .catalogue import effect, loop
from .impacts import ring_thud
from .synth import mix, unit, whoosh, wrap

TEMPO = 112

# The bass note, then the guitar's strings from low to high.
CHORDS = {
    "G": "G2 G3 B3 D4 G4", "C": "C2 G3 C4 E4 G4", "D": "D2 A3 D4 F#4 A4", "Em": "E2 G3 B3 E4 G4",
    "Am": "A1 A3 C4 E4 A4", "Bm": "B1 F#3 B3 D4 F#4", "F": "F2 A3 C4 F4 A4",
}

VERSE_CHORDS = "G C G D Em C D G"
VERSE = """D5:.5 G5 A5 B5 D6:1.5 B5:.5 | C6:1 B5:.5 A5 G5:1 E5 | D5:.5 G5 A5 B5 G5:1 B5 | A5:3 -:1 |
           B5:.5 B5:1 A5:.5 G5:1 E5 | G5:.5 E5 G5 A5 C6:1.5 B5:.5 | A5:1 D5:.5 F#5 A5:1 B5:.5 A5 | G5:3 -:1"""
ANSWER = "-:14.5 F#5:.5 E5 D5 -:14.5 D5:.5 B4 G4"
BRIDGE_CHORDS = "C D Bm Em Am F C D"
BRIDGE = """E4:1.5 G4:.5 C5:2 | D5:1 C5:.5 B4 A4:2 | F#4:1.5 B4:.5 D5:2 | E5:1 D5:.5 B4 G4:2 |
            A4:1.5 B4:.5 C5:1 E5 | F5:1.5 E5:.5 C5:1 A4 | G4:1 C5 E5 G5 | F#5:1.5 E5:.5 D5:1 -"""


def accompany(band, chords):
    guitar, bass = band.player(GUITAR, 72, 38), band.player(BASS, 104)
    plucks, pad, drums = band.player(PIZZICATO, 66, 92), band.player(STRINGS, 50, 76), band.player(DRUMS, 74)
    for bar, name in enumerate(chords):
        root, *strings = map(key, CHORDS[name].split())
        start, section = bar * 4, bar // 8
        for beat, beats, down in ((0, 1, True), (1, 0.5, True), (1.5, 1, False), (2.5, 0.5, False), (3, 0.5, True), (3.5, 0.5, False)):
            for order, string in enumerate(strings if down else strings[:0:-1]):
                guitar.note(start + beat + order * 0.02, string, beats * 0.85, 76 if down else 60)
        for beat, step, beats in ((0, 0, 1.3), (1.5, 0, 0.4), (2, 7, 0.9), (3, 12, 0.8)):
            bass.note(start + beat, root + step, beats)
        for eighth in range(8):
            drums.note(start + eighth / 2, SHAKER, 0.2, 62 if eighth % 2 else 44)
            if section in (1, 3):
                plucks.note(start + eighth / 2, strings[(0, 2, 1, 3)[eighth % 4]], 0.4, 74)
        for beat in (0, 2):
            drums.note(start + beat, KICK, 0.2, 72)
            drums.note(start + beat + 1, TAMBOURINE if section == 3 else RIM, 0.2, 62)
        for string in strings[1:] if section >= 2 else ():
            pad.note(start, string, 3.9, 72)


@loop("BGM_LOBBY", -26)
def lobby():
    band = Band(TEMPO)
    chords = " ".join((VERSE_CHORDS, VERSE_CHORDS, BRIDGE_CHORDS, VERSE_CHORDS)).split()
    accompany(band, chords)
    marimba, flute, bells = band.player(MARIMBA, 112, 56), band.player(FLUTE, 84, 70), band.player(GLOCKENSPIEL, 56, 84)
    marimba.phrase(0, VERSE, 100, -12)
    bells.phrase(0, ANSWER, 70, 12)
    flute.phrase(32, VERSE, 84)
    marimba.phrase(32, ANSWER, 84)
    band.player(CLARINET, 92, 58).phrase(64, BRIDGE, 84)
    band.player(HORN, 66, 44).phrase(64, BRIDGE, 72, -12)
    flute.phrase(96, VERSE, 90)
    marimba.phrase(96, VERSE, 88, -12)
    bells.phrase(96, VERSE, 56)
    return [wrap(channel, len(chords) * 4 * 60 / TEMPO) for channel in band.record()]


def fanfare(call, harmony, last_beat, grand):
    band = Band(138)
    band.player(TRUMPET, 110).phrase(0, call, 104)
    band.player(HORN, 100).phrase(0, harmony, 96)
    band.player(GLOCKENSPIEL, 70).phrase(last_beat, "G5:.17 B5 D6 G6:2", 84)
    band.player(TIMPANI, 110).phrase(last_beat - 0.5, "D2:.25 D2 G2:2", 104)
    if grand:
        band.player(STRINGS, 90).phrase(last_beat, "G2+G3+D4+B4+G5:2.5", 100)
        drums = band.player(DRUMS, 84)
        for stroke in range(8):
            drums.note(last_beat - 1 + stroke / 8, SNARE, 0.1, 45 + stroke * 6)
        drums.note(last_beat, CRASH, 2, 96)
    return band.record().mean(axis=0)


effect("SE_BRONZEMEDALCLEAR", -16)(lambda: fanfare("D4:.5 G4 A4 B4:2", "B3:1 D4+F#3:.5 G3+D4:2", 1.5, False))
effect("SE_SILVERMEDALCLEAR", -15)(lambda: fanfare("D4:.33 G4 A4:.34 B4:1 A4:.5 B4 D5:2.5", "B3:1 G3+D4 F#3+D4 G3+B3+G4:2.5", 3, True))
effect("SE_GOLDMEDALCLEAR", -14)(lambda: fanfare("D4:.33 G4 A4:.34 B4:.5 D5:1 B4:.5 E5:.33 E5 E5:.34 F#5:1 G5:3",
                                                 "B3:1 G3+D4+G4:2 C4+E4+G4:1 D4+F#4+A4 G3+D4+B4:3", 5, True))


@effect("SE_CHALLENGEFAIL", -20)
def failure():
    """The call turned over, in the minor."""
    band = Band(104)
    band.player(MUTED_TRUMPET, 110).phrase(0, "D5:.5 Bb4 A4 Ab4 G4:2", 92)
    band.player(TROMBONE, 84).phrase(0, "Bb3:.5 G3 F#3 F3 Bb2+D3:2", 78)
    band.player(PIZZICATO, 110).phrase(2, "G2:1.5 G2:.5")
    return band.record().mean(axis=0)


@effect("UI_LEVELUP", -19)
def level_up():
    band = Band(150)
    band.player(HARP, 115).phrase(0, "G3:.125 B3 D4 G4 A4 B4 D5 G5 A5 B5 D6:1", 100)
    band.player(GLOCKENSPIEL, 90).phrase(1.25, "D6:.25 G6+B5:2")
    band.player(HORN, 90).phrase(1.25, "D4+A4:.25 G4+B4+D4:1.5")
    return band.record().mean(axis=0)


@effect("SE_TITLE", -18)
def title():
    """A shot, and the chord that it strikes."""
    band = Band(120)
    band.player(HARP, 110).phrase(0, "D4:.125 G4 A4 B4 D5 G5 B5 D6:2", 96)
    band.player(HORN, 90).phrase(0, "G3+D4+B4:2.5", 88)
    band.player(TIMPANI).phrase(0, "G2:2")
    return mix(unit(twang(124)) * 0.8, (0.05, whoosh(0.45, (2800, 1500), 0.3) * 0.25), (0.45, unit(ring_thud())),
               (0.45, unit(band.record().mean(axis=0)) * 0.7))

"""The bursts of a hit and of a miss: particle systems, each played by a DelayDisable.

A miss effect is named after the material met ("Prefabs/Effect/sand"); the camera plays it where the
arrow lands. A hit effect lies under "Prefabs/Effect/effects/" and is named in TargetEffectData.
Their sounds are played by the game, by material and by ring, not by these templates.
"""

from functools import partial

from kit import write_json

# Seconds after which a burst stops emitting; its last particles live out their time.
STOP_AFTER = 0.6
# The face of a target looks back along -z, so a spray off it opens that way.
TOWARDS_SHOOTER = [0, 180, 0]


def burst(count, **fields):
    """A single burst that waits for DelayDisable to play it."""
    return {"playOnAwake": False, "looping": False, "duration": 0.3, "bursts": [{"time": 0, "count": count}],
            **fields}


def puff(colours, count=14, size=(0.5, 1.1), speed=(0.8, 2.2), lifetime=(0.7, 1.2)):
    """Dust that swells, drifts up a little and fades."""
    return burst(count, shape="Hemisphere", radius=0.25, lifetime=list(lifetime), speed=list(speed),
                 gravity=-0.6, drag=2.5, size=list(size), sizeOverLife=[[0, 0.4], [1, 1.6]], colors=colours,
                 alphaOverLife=[[0, 0.85], [0.5, 0.5], [1, 0]], rotation=[0, 360], spin=[-60, 60])


def chips(colours, count=16, speed=(4, 8), size=(0.08, 0.18), stretch=0.0, gravity=24):
    """Bits thrown up and out, that fall back under gravity."""
    return burst(count, shape="Cone", angle=55, radius=0.1, lifetime=[0.4, 0.8], speed=list(speed),
                 gravity=gravity, drag=0.6, size=list(size), sizeOverLife=[[0, 1], [1, 0.6]], colors=colours,
                 alphaOverLife=[[0, 1], [0.8, 1], [1, 0]], stretch=stretch, rotation=[0, 360], spin=[-400, 400])


def sparks(count=22):
    """Hot streaks off metal, cooling from white through orange."""
    return burst(count, shape="Hemisphere", radius=0.05, lifetime=[0.25, 0.5], speed=[7, 14], gravity=30,
                 drag=1.5, size=[0.05, 0.09], colors=["#fff6d0", "#ffd060", "#ffa030"], endTint="#ff5010",
                 alphaOverLife=[[0, 1], [0.7, 1], [1, 0]], stretch=0.03)


def flakes(colours, count=12):
    """Light scraps that flutter and sink slowly."""
    return burst(count, shape="Sphere", radius=0.2, lifetime=[0.9, 1.5], speed=[1.5, 3.5], gravity=3, drag=3,
                 turbulence=2.5, size=[0.12, 0.22], colors=colours, alphaOverLife=[[0, 1], [0.7, 1], [1, 0]],
                 rotation=[0, 360], spin=[-300, 300])


def flash(colour, size, lifetime=0.18):
    """A bright disc at the point of impact, gone in a blink."""
    return burst(1, shape="Sphere", radius=0, lifetime=lifetime, speed=0, size=size,
                 sizeOverLife=[[0, 0.5], [1, 1.4]], color=colour, alphaOverLife=[[0, 1], [1, 0]],
                 material="Materials/Effects/Additive")


def effect(name, parts, rotation=None):
    """A template whose DelayDisable plays every part's particle system."""
    children = [{"name": part, "components": {"ParticleSystem": system}} for part, system in parts.items()]
    root = {"name": name}
    if rotation:
        root["rotation"] = rotation
    root["components"] = {"DelayDisable": {"delay": STOP_AFTER, "EnableZ": False, "mPs": list(parts)}}
    root["children"] = children
    return root


# Up from the ground or off the face of scenery, by what was met.
MISSES = {
    "sand": {"dust": puff(["#e2c48e", "#d4b07a", "#c89f68"], count=16, size=(0.7, 1.4)),
             "grains": chips(["#c9a46c", "#b58f58"], count=24, speed=(3, 6), size=(0.05, 0.1))},
    "grass": {"blades": flakes(["#7fa64a", "#96b85a", "#6a8f3c"], count=14),
              "dust": puff(["#b9a77e", "#a9976c"], count=8, size=(0.4, 0.8))},
    "wood": {"splinters": chips(["#c99a5e", "#a77a44", "#e0b878"], count=14, speed=(5, 9), size=(0.06, 0.12),
                                stretch=0.04),
             "dust": puff(["#d8c09a", "#c8ad84"], count=6, size=(0.3, 0.6), speed=(0.5, 1.2))},
    "metal": {"sparks": sparks(), "flash": flash("#fff3c0", 0.9),
              "smoke": puff(["#a8a8a4", "#8c8c88"], count=5, size=(0.3, 0.6), speed=(0.4, 1))},
    "cloth": {"fibres": flakes(["#8a8f5c", "#a3a672", "#777c4c"], count=10),
              "puff": puff(["#c8c4a8"], count=4, size=(0.3, 0.5), speed=(0.3, 0.8))},
    "rock": {"chips": chips(["#a39585", "#8a7c6c", "#bcae9c"], count=14, speed=(5, 9)),
             "dust": puff(["#b8aa98", "#a09282"], count=10)},
    "concrete": {"chips": chips(["#b4b2ac", "#9c9a94"], count=12, speed=(5, 8)),
                 "dust": puff(["#c8c6c0", "#b0aea8"], count=12)},
    "brick": {"chips": chips(["#b05a3c", "#9a4a30", "#c46e4e"], count=14, speed=(5, 9)),
              "dust": puff(["#c08a70", "#a8765e"], count=10)},
}

# On a ring target: straw kicked out of the boss, and for the gold centre a shower of gold as well.
STRAW = chips(["#e8cf8a", "#d6b86a", "#f2dea0"], count=14, speed=(3, 6), size=(0.05, 0.1), stretch=0.05, gravity=18)
HITS = {
    "hit_ring": {"straw": STRAW, "flash": flash("#fff4d8", 1.0)},
    "hit_gold": {"straw": STRAW, "flash": flash("#ffe070", 1.8, lifetime=0.25),
                 "stars": burst(26, shape="Sphere", radius=0.2, lifetime=[0.6, 1.1], speed=[4, 8], gravity=6,
                                drag=2.2, size=[0.12, 0.26], sizeOverLife=[[0, 1], [1, 0.2]],
                                colors=["#ffd040", "#ffe890", "#fff4c0"], endTint="#ff9a20",
                                alphaOverLife=[[0, 1], [0.7, 1], [1, 0]], stretch=0.02,
                                material="Materials/Effects/Additive")},
}


def miss(name):
    write_json(f"Prefabs/Effect/{name}.json", effect(name, MISSES[name]))


def hit(name):
    write_json(f"Prefabs/Effect/effects/{name}.json", effect(name, HITS[name], TOWARDS_SHOOTER))


ASSETS = {**{name: partial(miss, name) for name in MISSES}, **{name: partial(hit, name) for name in HITS}}

"""The field's exploding props: a barrel, a crate and a propane tank that blow up whole, with fire, dust,
smoke, sparks, a bang, a scorch mark and a flash that fades, and the blast alone to try it out.

Each prop's template stands beside its breakable target and uses the same model: the whole look, and the
pieces, which here fly by a clip instead of by physics. Under the root:
  whole     the intact look
  broken    the pieces, hidden until the blast; its clip throws them out and drops them round about
  fire, dust, smoke, sparks   the blast's particles
  bang      the sound
  scorch    the burnt patch left on the ground, hidden until the blast
  flash     the light of the blast
"""

from math import cos, sin, tau

import kit
from kit import cylinder

MODELS = "Models/Targets/"
TEMPLATES = "Prefabs/Targets/"

# The script of each prop, its nodes' field names, the state of its exploding clip, and its bang.
PROPS = {
    "barrel": ("Barrel_Explode", "Barrel", "BarrelExplode", "BarrelExplodeAnim", "SE_BARREL_BREAK"),
    "crate": ("Crate_Explode", "Crate", "CrateExplode", "CrateExplodeAnim", "SE_CRATE_BREAK"),
    "propane_tank": ("PropaneTank_Explode", "PropaneTank", "PropaneTankExplode", "PropaneTankExplodeAnim",
                     "SE_BOOM1"),
}
# Where the pieces go: out this far (units) and up this high, landing by this time (seconds).
SPREAD, LIFT, PEAK_TIME, LAND_TIME = 2.6, 2.2, 0.35, 1.1
SCORCH_RADIUS = 1.6


def piece_tracks(name, middle, size, index, count):
    """Out and up from the middle, then down to lie on the ground, spinning as it flies."""
    angle = tau * (index + 0.37 * (index % 3)) / count
    out = SPREAD * (0.7 + 0.3 * ((index * 7) % 5) / 4)
    dx, dz = cos(angle) * out, sin(angle) * out
    rest_y = max(size.y, size.x, size.z) * 0.25
    peak = [round(middle.x + dx * 0.5, 3), round(middle.y + LIFT * (0.6 + 0.4 * (index % 2)), 3),
            round(middle.z + dz * 0.5, 3)]
    land = [round(middle.x + dx, 3), round(rest_y, 3), round(middle.z + dz, 3)]
    spin = [90 * (1 + index % 3), 180 * (1 + index % 2), 90 * (index % 4)]
    return {name: {
        "position": [[0, [middle.x, middle.y, middle.z]], [PEAK_TIME, peak, "QuadOut"], [LAND_TIME, land, "QuadIn"]],
        "rotation": [[0, [0, 0, 0]], [LAND_TIME, spin, "QuadOut"]]}}


def particles(**values):
    base = {"playOnAwake": False, "looping": False, "duration": 0.4}
    return {"ParticleSystem": {**base, **values}}


def blast_nodes(height):
    """Fire, dust, smoke, sparks and the flash, at the middle of a prop `height` tall."""
    middle = [0, height / 2, 0]
    return [
        {"name": "fire", "position": middle, "components": particles(
            bursts=[{"time": 0, "count": 24}], shape="Sphere", radius=0.4, lifetime=[0.35, 0.6], speed=[2, 5],
            size=[1.0, 1.8], sizeOverLife=[[0, 0.6], [1, 1.4]], colors=["#ffcc4a", "#ff8a22", "#ff5a1a"],
            alphaOverLife=[[0, 1], [1, 0]], material="Materials/Effects/Additive")},
        {"name": "dust", "rotation": [-90, 0, 0], "components": particles(
            bursts=[{"time": 0, "count": 18}], shape="Cone", angle=85, radius=0.6, lifetime=[0.8, 1.3],
            speed=[3, 6], drag=1.5, size=[0.8, 1.4], sizeOverLife=[[0, 0.5], [1, 1.6]],
            colors=["#c8a878", "#b8956a"], alphaOverLife=[[0, 0.8], [1, 0]])},
        {"name": "smoke", "position": middle, "rotation": [-90, 0, 0], "components": particles(
            duration=0.8, bursts=[{"time": 0.1, "count": 14}], shape="Cone", angle=25, radius=0.5,
            lifetime=[1.6, 2.6], speed=[1.5, 3], gravity=-1.5, drag=0.6, size=[1.2, 2.0],
            sizeOverLife=[[0, 0.6], [1, 2.2]], colors=["#3a3a3c", "#55524e"], alphaOverLife=[[0, 0.7], [1, 0]])},
        {"name": "sparks", "position": middle, "components": particles(
            bursts=[{"time": 0, "count": 30}], shape="Sphere", radius=0.2, lifetime=[0.4, 0.9], speed=[6, 12],
            gravity=14, size=[0.06, 0.12], stretch=0.06, colors=["#fff2a8", "#ffc64a"],
            alphaOverLife=[[0, 1], [0.8, 1], [1, 0]], material="Materials/Effects/Additive")},
        {"name": "flash", "position": middle, "components": {"Light": {"type": "Point", "color": "#ffb04a",
                                                                        "intensity": 0, "range": 14}}},
    ]


def template(name, model, pieces, height):
    script, whole_field, broken_field, state, sound = PROPS[name]
    tracks = {}
    for index, (piece, middle, size) in enumerate(pieces):
        tracks.update(piece_tracks(piece, middle, size, index, len(pieces)))
    clip = {"wrap": "ClampForever", "tracks": tracks}
    fields = {whole_field: "whole", broken_field: "broken", "ExplodeVideoParticles": "fire",
              "ExplodeVideoParticles_Ground": "dust", "SmokeParticles": "smoke", "SparkParticles": "sparks",
              "ExplodeAudio": "bang", "ScorchMark": "scorch", "light": "flash"}
    if name == "crate":
        # Its splinters are its planks.
        fields.update({f"WoodPiece_{i + 1:02}": f"broken/{piece}" for i, (piece, _, _) in enumerate(pieces)})
    shown = lambda part: {"MeshRenderer": {"mesh": f"{model}#{part}", "material": "Materials/Lit"}}
    return {"name": f"{name}_explode", "components": {script: fields}, "children": [
        {"name": "whole", "components": shown("whole")},
        {"name": "broken", "active": False,
         "components": {"Animation": {"playAutomatically": False, "clips": {state: {"clip": clip}}}},
         "children": [{"name": piece, "position": [middle.x, middle.y, middle.z], "components": shown(piece)}
                      for piece, middle, _ in pieces]},
        *blast_nodes(height),
        {"name": "bang", "components": {"AudioSource": {"clip": f"Sound/{sound}"}}},
        {"name": "scorch", "active": False, "position": [0, 0.02, 0], "model": MODELS + "scorch"}]}


def make_prop(name, model, pieces, height):
    kit.write_json(f"{TEMPLATES}{name}_explode.json", template(name, model, pieces, height))


def make_blast():
    """The blast without a prop, and the burnt patch that every blast leaves."""
    patch = cylinder(SCORCH_RADIUS, 0.01, "#1d1a17", sides=20) + cylinder(SCORCH_RADIUS * 0.6, 0.012, "#0e0c0b",
                                                                          sides=16)
    kit.export_model(MODELS + "scorch", kit.to_object("scorch", patch))
    fields = {"ExplodeVideoParticles": "fire", "ExplodeVideoParticles_Ground": "dust", "SmokeParticles": "smoke",
              "SparkParticles": "sparks", "ExplodeAudio": "bang", "ScorchMark": "scorch", "light": "flash"}
    kit.write_json(f"{TEMPLATES}explosion.json", {"name": "explosion", "components": {"Explosion": fields},
                                                  "children": [*blast_nodes(1.6),
                                                               {"name": "bang", "components": {"AudioSource": {
                                                                   "clip": "Sound/SE_BOOM2"}}},
                                                               {"name": "scorch", "active": False,
                                                                "position": [0, 0.02, 0],
                                                                "model": MODELS + "scorch"}]})

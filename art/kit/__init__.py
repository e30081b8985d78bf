"""A small modelling kit for headless Blender.

Everything is in the game's space: x right, y up, z down the range, Euler angles in degrees,
colours as "#rrggbb". Shapes are values: every operation returns a new mesh, and + joins them.

    from kit import box, cylinder, export_model, to_object

    def stool():
        seat = box((2, 0.3, 2), "#b9824a", bevel=0.08).at(y=1.5)
        leg = cylinder(0.15, 1.4, "#7a5230").at(0.7, 0, 0.7)
        export_model("Models/Props/stool", to_object("stool", seat + leg.around(4)))

    ASSETS = {"stool": stool}
"""

from .blender import clear_scene, export_model, from_blender, preview, quiet, to_blender, to_object
from .colour import mix, rgba, shade
from .content import CONTENT, RESOURCES, write_json, write_png
from .mesh import Mesh, Vector, join, rotation
from .shapes import bar, box, cylinder, extrude, lathe, loft, polygon, sphere, spline, text, torus, tube

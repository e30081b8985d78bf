"""The mesh value that shapes are made of."""

from math import radians
from typing import NamedTuple, Optional

from mathutils import Euler, Matrix, Vector

from .colour import rgba, shade


def rotation(x=0, y=0, z=0):
    """The game's Euler angles as a matrix: positive x pitches down, positive y turns right."""
    return Euler((radians(x), radians(y), radians(z)), "ZXY").to_matrix().to_4x4()


class Face(NamedTuple):
    """A polygon, whose front is the side that (b - a) x (c - a) points to."""

    points: tuple
    colours: tuple
    material: Optional[str] = None
    smooth: bool = False
    bone: Optional[str] = None
    uvs: Optional[tuple] = None

    @property
    def centre(self):
        return sum(self.points, Vector()) / len(self.points)

    @property
    def area_normal(self):
        first = self.points[0]
        return sum(((a - first).cross(b - first) for a, b in zip(self.points[1:], self.points[2:])), Vector()) / 2

    @property
    def normal(self):
        return self.area_normal.normalized()

    def flipped(self):
        return self._replace(points=self.points[::-1], colours=self.colours[::-1], uvs=self.uvs and self.uvs[::-1])


class Mesh:
    """Coloured faces. No operation changes a mesh: each returns a new one."""

    def __init__(self, faces=()):
        self.faces = tuple(faces)

    def __add__(self, other):
        return Mesh(self.faces + other.faces)

    @property
    def triangles(self):
        return sum(len(face.points) - 2 for face in self.faces)

    @property
    def bounds(self):
        """The lowest and the highest corner."""
        axes = list(zip(*(point for face in self.faces for point in face.points)))
        return Vector(map(min, axes)), Vector(map(max, axes))

    # Placing. Turning and scaling are about the origin.

    def at(self, x=0, y=0, z=0):
        return self.transformed(Matrix.Translation((x, y, z)))

    def turned(self, x=0, y=0, z=0):
        return self.transformed(rotation(x, y, z))

    def scaled(self, x, y=None, z=None):
        return self.transformed(Matrix.Diagonal((x, x, x, 1) if y is None else (x, y, z, 1)))

    def transformed(self, matrix):
        moved = self.warped(lambda point: matrix @ point)
        return moved.flipped() if matrix.determinant() < 0 else moved

    def warped(self, move):
        """Sends every point through move(point): bends, tapers, dents."""
        return Mesh(f._replace(points=tuple(Vector(move(point)) for point in f.points)) for f in self.faces)

    # Repeating.

    def mirrored(self, axis="x"):
        """This mesh and its mirror image."""
        return self + self.scaled(*(-1 if name == axis else 1 for name in "xyz"))

    def around(self, count, axis="y"):
        return join(self.turned(**{axis: 360 * i / count}) for i in range(count))

    def row(self, count, x=0, y=0, z=0):
        """Copies a step apart, the first where this one is."""
        return join(self.at(x * i, y * i, z * i) for i in range(count))

    # Faces.

    def flipped(self):
        return Mesh(face.flipped() for face in self.faces)

    def two_sided(self):
        return self + self.flipped()

    def without(self, unwanted):
        """Drops the faces for which unwanted(face) holds."""
        return Mesh(face for face in self.faces if not unwanted(face))

    def smooth(self, smooth=True):
        return Mesh(face._replace(smooth=smooth) for face in self.faces)

    def material(self, name):
        """Names the material asset "Materials/<name>", or with a "/" in it a whole asset path."""
        return Mesh(face._replace(material=name) for face in self.faces)

    def bone(self, name):
        """Puts the faces in the vertex group that a bone of this name moves."""
        return Mesh(face._replace(bone=name) for face in self.faces)

    def mapped(self, uv_of):
        """Gives texture coordinates by uv_of(point), with (0, 0) at the picture's bottom left."""
        return Mesh(face._replace(uvs=tuple(tuple(uv_of(point)) for point in face.points)) for face in self.faces)

    # Colour.

    def painted(self, colour, where=lambda face: True):
        """Repaints whole faces, in a colour or by colour(face)."""
        def paint(face):
            return face._replace(colours=(rgba(colour(face) if callable(colour) else colour),) * len(face.points))
        return Mesh(paint(face) if where(face) else face for face in self.faces)

    def graded(self, colour_of):
        """Repaints every corner by colour_of(point, present colour)."""
        return Mesh(f._replace(colours=tuple(rgba(colour_of(*corner)) for corner in zip(f.points, f.colours)))
                    for f in self.faces)

    def shaded(self, factor):
        return self.graded(lambda point, colour: shade(colour, factor))


def join(meshes):
    return Mesh(face for mesh in meshes for face in mesh.faces)

"""Shapes. Boxes, spheres and extrusions are centred; cylinders and lathes stand on the y axis."""

from itertools import product
from math import cos, pi, sin, tau

import bpy

from .colour import rgba
from .mesh import Face, Mesh, Vector, join

WHITE = "#ffffff"
LETTERING_FONT = "/usr/share/fonts/truetype/lato/Lato-Black.ttf"


def polygon(points, colour=WHITE, facing=None):
    """One face, turned if need be to look along `facing`. Repeated points are dropped."""
    points = [Vector(point) for point in points]
    points = tuple(p for p, before in zip(points, points[-1:] + points) if (p - before).length > 1e-6)
    if len(points) < 3:
        return Mesh()
    face = Face(points, (rgba(colour),) * len(points))
    return Mesh([face.flipped() if facing is not None and face.normal.dot(Vector(facing)) < 0 else face])


def box(size, colour=WHITE, bevel=0):
    """12 triangles, or 44 with a bevel."""
    def corner(signs, axis):
        return Vector(signs[i] * (size[i] / 2 - (0 if i == axis else bevel)) for i in range(3))

    faces = []
    for axis in range(3):
        u, v = (axis + 1) % 3, (axis + 2) % 3
        square = [(-1, -1), (1, -1), (1, 1), (-1, 1)]
        for side in (-1, 1):
            faces.append([corner({axis: side, u: a, v: b}, axis) for a, b in square])
        for a, b in square:
            low, high = ({axis: side, u: a, v: b} for side in (-1, 1))
            faces.append([corner(low, u), corner(high, u), corner(high, v), corner(low, v)])
    faces += [[corner(signs, axis) for axis in range(3)] for signs in product((-1, 1), repeat=3)]
    return join(polygon(points, colour, facing=sum(points, Vector())) for points in faces)


def loft(rings, colour=WHITE, caps=True, smooth=False):
    """A skin over rings of equally many points. A list of colours paints it band by band."""
    rings = [[Vector(point) for point in ring] for ring in rings]
    colours = colour if isinstance(colour, list) else [colour] * (len(rings) - 1)
    skin = join(polygon([low[i - 1], low[i], high[i], high[i - 1]], band)
                for low, high, band in zip(rings, rings[1:], colours) for i in range(len(low))).smooth(smooth)
    closed = skin + polygon(rings[0][::-1], colours[0]) + polygon(rings[-1], colours[-1])
    volume = sum((face.centre - rings[0][0]).dot(face.area_normal) for face in closed.faces)
    mesh = closed if caps else skin
    return mesh.flipped() if volume < -1e-9 else mesh


def _circle(sides):
    return [(cos(tau * (i + 0.5) / sides), -sin(tau * (i + 0.5) / sides)) for i in range(sides)]


def lathe(profile, colour=WHITE, sides=12, caps=True, smooth=False):
    """Spins (radius, y) points about the y axis."""
    return loft([[(r * x, y, r * z) for x, z in _circle(sides)] for r, y in profile], colour, caps, smooth)


def cylinder(radius, height, colour=WHITE, sides=12, top=None, bevel=0, caps=True, smooth=False):
    """From y = 0 up. `top` is the upper radius, 0 for a cone."""
    top = radius if top is None else top
    profile = [(radius, 0), (top, height)]
    if bevel:
        profile = [(radius - bevel, 0), (radius, bevel), (top, height - bevel), (max(top - bevel, 0), height)]
    return lathe(profile, colour, sides, caps, smooth)


def sphere(radius, colour=WHITE, sides=12, rings=6, smooth=True):
    profile = [(radius * round(sin(pi * i / rings), 9), -radius * cos(pi * i / rings)) for i in range(rings + 1)]
    return lathe(profile, colour, sides, smooth=smooth)


def torus(radius, thickness, colour=WHITE, sides=12, rings=6, smooth=True):
    """Lies flat. `thickness` is the radius of the tube."""
    profile = [(radius + thickness * x, thickness * y) for x, y in _circle(rings)]
    return lathe(profile + profile[:1], colour, sides, caps=False, smooth=smooth)


def extrude(outline, depth, colour=WHITE, bevel=0):
    """An outline of (x, y) points, which may be concave, given depth along z."""
    outline = [Vector(point) for point in outline]
    layers = [(outline, -depth / 2), (outline, depth / 2)]
    if bevel:
        inner = _inset(outline, bevel)
        layers = [(inner, -depth / 2), (outline, bevel - depth / 2), (outline, depth / 2 - bevel), (inner, depth / 2)]
    return loft([[(x, y, z) for x, y in points] for points, z in layers], colour)


def _inset(outline, distance):
    following = outline[1:] + outline[:1]
    side = 1 if sum(a.cross(b) for a, b in zip(outline, following)) > 0 else -1
    normals = [side * Vector((a.y - b.y, b.x - a.x)).normalized() for a, b in zip(outline, following)]
    return [point + (before + after) * distance / max(1 + before.dot(after), 0.3)
            for point, before, after in zip(outline, normals[-1:] + normals, normals)]


def tube(path, radius, colour=WHITE, sides=8, caps=True, smooth=True, across=(1, 0, 0)):
    """Follows a path. `radius` is a number or an oval's (across, other way), or a list with one for each point."""
    path = [Vector(point) for point in path]
    radii = radius if isinstance(radius, list) else [radius] * len(path)
    steps = [(b - a).normalized() for a, b in zip(path, path[1:])]
    across, rings = Vector(across), []
    for point, size, before, after in zip(path, radii, steps[:1] + steps, steps + steps[-1:]):
        along = (before + after).normalized()
        across = across - along * across.dot(along)
        across = (across if across.length > 1e-3 else along.orthogonal()).normalized()
        wide, deep = size if isinstance(size, tuple) else (size, size)
        rings.append([point + across * wide * x + across.cross(along) * deep * y for x, y in _circle(sides)])
    return loft(rings, colour, caps, smooth)


def bar(start, end, width, colour=WHITE, caps=True):
    """A square beam between two points."""
    across = (Vector(end) - Vector(start)).cross(Vector((0, 1, 0)))
    return tube([start, end], width / 2**0.5, colour, 4, caps, False, across if across.length > 1e-3 else (1, 0, 0))


def spline(points, steps=4):
    """A smooth path through points of any dimension, with `steps` pieces between each two."""
    p = [Vector(point) for point in (points[0], *points, points[-1])]
    return [b + (t * (c - a) + t * t * (2 * a - 5 * b + 4 * c - d) + t**3 * (3 * (b - c) + d - a)) / 2
            for a, b, c, d in zip(p, p[1:], p[2:], p[3:]) for t in (i / steps for i in range(steps))] + p[-1:]


def text(words, height, colour=WHITE, detail=2):
    """Flat centred lettering that the shooter can read. `height` is that of a capital."""
    curve = bpy.data.curves.new("lettering", "FONT")
    curve.body, curve.resolution_u = words, detail
    curve.font = bpy.data.fonts.load(LETTERING_FONT, check_existing=True)
    holder = bpy.data.objects.new("lettering", curve)
    data = holder.to_mesh()
    letters = join(polygon([data.vertices[i].co.copy() for i in face.vertices], colour, facing=(0, 0, -1))
                   for face in data.polygons)
    bpy.data.objects.remove(holder)
    low, high = letters.bounds
    return letters.at(*-(low + high) / 2).scaled(height / (high.y - low.y))

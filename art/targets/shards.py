"""Breaking a shape into pieces that fly apart.

A piece is a closed solid cut from a turned shell (a bottle, a barrel, a fruit) between two angles and two
heights, so the pieces fit together into the whole. Each piece is centred on its own origin, which is
where the game spins it and where its box collider sits.
"""

from math import cos, sin, tau

from kit import Vector, loft, shade

ARC_STEPS = 3  # Points along each piece's arc: enough for a curved shard.


def _ring_point(radius, y, angle):
    return (radius * cos(angle), y, radius * sin(angle))


def _profile_at(profile, y):
    """The radius of a (radius, y) profile at height y."""
    for (r0, y0), (r1, y1) in zip(profile, profile[1:]):
        if y0 <= y <= y1 and y1 > y0:
            return r0 + (r1 - r0) * (y - y0) / (y1 - y0)
    return profile[-1][0] if y > profile[-1][1] else profile[0][0]


def shell_piece(profile, a0, a1, y0, y1, colour, thickness, inner_colour=None, heights=3):
    """One shard of the shell between angles a0..a1 and heights y0..y1, `thickness` deep (a fraction of the
    radius; 1 makes a solid wedge like a fruit segment)."""
    inner_colour = inner_colour or shade(colour, 0.8)
    rings = []
    for step in range(heights + 1):
        y = y0 + (y1 - y0) * step / heights
        outer = _profile_at(profile, y)
        inner = max(outer * (1 - thickness), 0.02)
        arc = [a0 + (a1 - a0) * i / ARC_STEPS for i in range(ARC_STEPS + 1)]
        rings.append([_ring_point(outer, y, a) for a in arc] + [_ring_point(inner, y, a) for a in reversed(arc)])
    bands = [colour] * heights
    return loft(rings, bands).painted(inner_colour, where=lambda face: _faces_inward(face))


def _faces_inward(face):
    normal = face.normal
    centre = face.centre
    outward = Vector((centre.x, 0, centre.z))
    return outward.length > 1e-6 and normal.dot(outward.normalized()) < -0.5


def shell_pieces(profile, colour, sectors, bands, thickness, inner_colour=None, twist=0.5):
    """The whole shell cut into sectors x bands; every other band is turned half a sector so the cracks
    do not line up."""
    low, high = profile[0][1], profile[-1][1]
    pieces = []
    for band in range(bands):
        y0, y1 = low + (high - low) * band / bands, low + (high - low) * (band + 1) / bands
        offset = twist * (band % 2) * tau / sectors
        for sector in range(sectors):
            a0 = offset + tau * sector / sectors
            pieces.append(shell_piece(profile, a0, a0 + tau / sectors, y0, y1, colour, thickness, inner_colour))
    return pieces


def centred(mesh):
    """The mesh moved so that its box's middle is at the origin, and where that middle was."""
    low, high = mesh.bounds
    middle = (low + high) / 2
    return mesh.at(-middle.x, -middle.y, -middle.z), middle, high - low
